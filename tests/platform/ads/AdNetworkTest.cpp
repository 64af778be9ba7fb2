// Our house-ad network: loads served by its worker from the inventory, with
// the fill and the failures the settings choose, every handler run on the
// frame thread at dispatch, and the full-screen ads' open, reward and close.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/AdNetwork.h"

namespace orchard::platform::ads {
namespace {

// The manifest is looked up under ORCHARD_SOURCE_DIR, or under the working directory when that
// variable is unset. Started from elsewhere without it, the loads here would end in "cannot open
// the manifest" instead of "loaded".
std::filesystem::path bundledInventory() {
    const char* root = std::getenv("ORCHARD_SOURCE_DIR");
    return std::filesystem::path(root != nullptr ? root : ".") / "assets" / "ads" / "house.json";
}

// A zero delay does not make a load synchronous: it still goes through the network's queue, so a
// test has to wait and dispatch before it looks at the result.
AdNetworkOptions quick(AdFill fill = {}) {
    AdNetworkOptions options;
    options.inventory = bundledInventory();
    options.loadDelay = std::chrono::milliseconds(0);
    options.fill = std::move(fill);
    // The spacing between interstitials has its own cases (AdControllerTest).
    options.interstitialSpacing = 0;
    return options;
}

/// What one ad object's handlers saw, as short words.
struct Seen {
    // One entry per handler call, in the order the calls came, so a whole run can be compared with
    // a single list.
    std::vector<std::string> events;
    // Runs in step with events: threads[i] is the thread that ran the handler behind events[i],
    // because note() appends to both.
    std::vector<std::thread::id> threads;

    // The handlers capture this, so a Seen has to stay alive and in place for as long as a
    // dispatch can still call them.
    void attach(AdObject& ad) {
        ad.onLoaded = [this] { note("loaded"); };
        ad.onFailedToLoad = [this](const std::string& message) { note("failed: " + message); };
        ad.onOpening = [this] { note("opening"); };
        ad.onClosed = [this] { note("closed"); };
        ad.onLeavingApplication = [this] { note("left"); };
    }
    void attach(RewardedVideo& video) {
        // The cast picks the overload for the base class. Without it the call would resolve to
        // this same function and recurse without end.
        attach(static_cast<AdObject&>(video));
        video.onStarted = [this] { note("started"); };
        video.onRewarded = [this](const Reward& reward) {
            // The amount is cut to a whole number to keep the word short: a reward of 5 coins is
            // noted as "rewarded coins 5".
            note("rewarded " + reward.type + " " + std::to_string(static_cast<int>(reward.amount)));
        };
    }
    void note(std::string what) {
        events.push_back(std::move(what));
        threads.push_back(std::this_thread::get_id());
    }
};

// The order matters: waitIdle() lets the pending loads finish, which leaves their events queued,
// and dispatchEvents() then runs the handlers on the calling thread. Dispatching first could find
// the queue still empty.
void settle(AdNetwork& network) {
    network.waitIdle();
    network.dispatchEvents();
}

TEST(AdNetwork, ALoadFinishesOnTheWorkerAndIsHandledOnlyAtDispatchOnTheFrameThread) {
    AdNetwork network(quick());
    auto interstitial = network.createInterstitial("house-interstitial");
    Seen seen;
    seen.attach(*interstitial);
    interstitial->load(AdRequest{});
    network.waitIdle();
    EXPECT_TRUE(seen.events.empty()) << "nothing runs before the frame loop dispatches";
    // The load is finished by now, yet the ad does not count as loaded: that state changes at
    // dispatch, together with the handler call.
    EXPECT_FALSE(interstitial->isLoaded());

    network.dispatchEvents();
    EXPECT_EQ(seen.events, std::vector<std::string>{"loaded"});
    // at() throws if no handler ran, where [] would read past the end of the empty list.
    EXPECT_EQ(seen.threads.at(0), std::this_thread::get_id());
    EXPECT_TRUE(interstitial->isLoaded());
    EXPECT_EQ(interstitial->creative(), "ad_levels");
}

TEST(AdNetwork, ThousandsOfLoadsAllArriveOnTheFrameThreadInTheirOrder) {
    // Filling every second request makes the outcomes alternate, so an event out of its place
    // shows up as a broken pattern.
    AdNetwork network(quick(*parseAdFill("every 2")));
    auto banner = network.createBannerView("house-banner", AdSize::standardBanner(), AdPosition::Bottom);
    Seen seen;
    seen.attach(*banner);
    constexpr int kLoads = 3000;
    for (int i = 0; i < kLoads; ++i) banner->load(AdRequest{});
    // Drain while the worker is still serving, as the frame loop would.
    while (seen.events.size() < static_cast<std::size_t>(kLoads)) network.dispatchEvents();
    // The loop above ends as soon as 3000 events are in. Waiting and dispatching once more brings
    // in any surplus event, which the exact count below would then catch.
    network.waitIdle();
    network.dispatchEvents();
    // Fatal on purpose: the loop below indexes both lists up to kLoads and must not run on shorter
    // ones.
    ASSERT_EQ(seen.events.size(), static_cast<std::size_t>(kLoads));
    // Requests count from one and i from zero, so i = 0 is the first request and fails, i = 1 is
    // the second and loads, and so on: the odd indexes are the filled ones.
    for (int i = 0; i < kLoads; ++i) {
        // Every second request is filled, so the worker's order shows in the pattern.
        EXPECT_EQ(seen.events[i], i % 2 == 1 ? "loaded" : "failed: No fill") << "load " << i;
        EXPECT_EQ(seen.threads[i], std::this_thread::get_id());
    }
}

struct FillCase {
    const char* fill;
    // The expected events of six loads on one ad, one per load in request order, in the words Seen
    // writes.
    std::vector<std::string> sixLoads;
};

// Names each case by its fill (escaped), so test names stay the same from build to build.
void PrintTo(const FillCase& value, std::ostream* out) { *out << ::testing::PrintToString(std::string(value.fill)); }

// Adds nothing to the fixture; it exists to carry the fill setting and its expected events into
// the test.
class AdNetworkFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(AdNetworkFill, SixRequestsAreFilledAsTheSettingSays) {
    AdNetwork network(quick(*parseAdFill(GetParam().fill)));
    auto interstitial = network.createInterstitial("house-interstitial");
    Seen seen;
    seen.attach(*interstitial);
    // All six are queued before anything is dispatched, so one ad can have several loads pending
    // and each still reports its own outcome. Six requests cover two full rounds of "every 3",
    // with the fills at indexes 2 and 5.
    for (int i = 0; i < 6; ++i) interstitial->load(AdRequest{});
    settle(network);
    EXPECT_EQ(seen.events, GetParam().sixLoads);
}

// Seen puts "failed: " before each message. "never" and the skipped requests of "every 3" give the
// reason "No fill", while the text after "fail " comes back word for word as the reason.
INSTANTIATE_TEST_SUITE_P(
    Fills, AdNetworkFill,
    ::testing::Values(FillCase{"always", {"loaded", "loaded", "loaded", "loaded", "loaded", "loaded"}},
                      FillCase{"never", std::vector<std::string>(6, "failed: No fill")},
                      FillCase{"every 3",
                               {"failed: No fill", "failed: No fill", "loaded", "failed: No fill", "failed: No fill",
                                "loaded"}},
                      FillCase{"fail server is down", std::vector<std::string>(6, "failed: server is down")}));

TEST(AdNetwork, InterstitialsTakeTheHouseCardsInTurn) {
    AdNetwork network(quick());
    std::vector<std::string> creatives;
    for (int i = 0; i < 4; ++i) {
        // A new ad object each round shows that the turn is kept by the network and not by the ad.
        // With three cards, the fourth load starts again at the first.
        auto interstitial = network.createInterstitial("house-interstitial");
        interstitial->load(AdRequest{});
        settle(network);
        creatives.push_back(interstitial->creative());
    }
    // The extra parentheses keep the preprocessor from taking the commas of the braced list as
    // further macro arguments.
    EXPECT_EQ(creatives, (std::vector<std::string>{"ad_levels", "ad_rate_us", "ad_winter", "ad_levels"}));
}

TEST(AdNetwork, LoadsFailWithTheReasonWhenTheUnitOrTheInventoryIsMissing) {
    // Nothing creates this file, so opening it fails, and the reason has to quote this very path.
    const std::filesystem::path missing = std::filesystem::temp_directory_path() / "orchard-no-such-inventory.json";
    AdNetworkOptions options = quick();
    options.inventory = missing;
    AdNetwork network(options);
    auto noUnit = network.createInterstitial("");
    auto noInventory = network.createBannerView("house-banner", AdSize::standardBanner(), AdPosition::Top);
    Seen unitSeen, inventorySeen;
    unitSeen.attach(*noUnit);
    inventorySeen.attach(*noInventory);
    noUnit->load(AdRequest{});
    noInventory->load(AdRequest{});
    settle(network);
    // The inventory is missing for this ad as well, yet the reason names the empty unit id: that
    // check wins over the manifest's failure.
    EXPECT_EQ(unitSeen.events, std::vector<std::string>{"failed: no ad unit id is set for this interstitial"});
    EXPECT_EQ(inventorySeen.events,
              std::vector<std::string>{"failed: " + missing.string() + ": cannot open the manifest"});
    // A banner appears by itself once it has loaded, so a failed load must leave it off the
    // screen.
    EXPECT_FALSE(noInventory->onScreen());
}

TEST(AdNetwork, EventsOfAnAdNobodyHoldsAreDropped) {
    AdNetwork network(quick());
    bool called = false;
    auto interstitial = network.createInterstitial("house-interstitial");
    interstitial->onLoaded = [&called] { called = true; };
    interstitial->load(AdRequest{});
    // The ad goes before any dispatch, whether or not the worker has served the load by then. Its
    // event must be dropped without calling the handler.
    interstitial.reset();
    settle(network);
    EXPECT_FALSE(called);
}

TEST(AdNetwork, HeldLoadsStayPendingUntilReleased) {
    AdNetwork network(quick());
    // Held before the load is made: with no delay, the worker could otherwise serve it before the
    // hold took effect.
    network.holdLoads(true);
    auto interstitial = network.createInterstitial("house-interstitial");
    interstitial->load(AdRequest{});
    // This also shows that waitIdle() returns while a load is held; if it waited for held loads,
    // the test would hang here.
    settle(network);
    EXPECT_FALSE(interstitial->isLoaded());
    network.holdLoads(false);
    settle(network);
    EXPECT_TRUE(interstitial->isLoaded());
}

TEST(AdNetwork, StoppingCutsALongLoadShort) {
    // Long enough to tell a cut from a wait, short enough that a delay that is
    // not cut fails here with its figure instead of at ctest's timeout.
    constexpr auto kDelay = std::chrono::seconds(20);
    AdNetworkOptions options = quick();
    options.loadDelay = kDelay;
    auto network = std::make_unique<AdNetwork>(options);
    auto interstitial = network->createInterstitial("house-interstitial");
    interstitial->load(AdRequest{});
    // With the ad dropped first, what is stopped below is the network and a load that nobody holds
    // any more.
    interstitial.reset();
    const auto queued = std::chrono::steady_clock::now();
    // Stopping has to interrupt a delay that is already running, not discard a load still in the
    // queue, so wait until the worker has taken it. The limit of 5 s, a quarter of the delay,
    // turns an endless spin into a failure.
    while (!network->loadInProgress()) {
        ASSERT_LT(std::chrono::steady_clock::now() - queued, kDelay / 4) << "the worker never took the load";
        std::this_thread::yield();
    }
    const auto stopping = std::chrono::steady_clock::now();
    // The destructor runs on this thread, so the time measured is how long stopping blocks the
    // caller.
    network.reset();
    const auto took = std::chrono::steady_clock::now() - stopping;
    EXPECT_LT(took, kDelay / 4) << "stopping took "
                                << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
}

TEST(AdNetwork, ABannerShowsWhenLoadedAndATapOpensLeavesAndCloses) {
    AdNetwork network(quick());
    auto banner = network.createBannerView("house-banner", AdSize::standardBanner(), AdPosition::Top);
    Seen seen;
    seen.attach(*banner);
    EXPECT_EQ(banner->size().width, 320);
    EXPECT_EQ(banner->size().height, 50);
    banner->load(AdRequest{});
    settle(network);
    EXPECT_TRUE(banner->onScreen());
    EXPECT_EQ(banner->creative(), "ad_banner_levels");
    ASSERT_EQ(network.bannersOnScreen().size(), 1u);

    // Hiding takes the banner off the list but keeps its ad: show() brings it back with no second
    // load, which is why "loaded" appears once in the events below.
    banner->hide();
    EXPECT_TRUE(network.bannersOnScreen().empty());
    banner->show();
    // A single tap accounts for three events: opening, leaving the application and closing, in
    // that order.
    network.tapBanner(*banner);
    network.dispatchEvents();
    EXPECT_EQ(seen.events, (std::vector<std::string>{"loaded", "opening", "left", "closed"}));
}

TEST(AdNetwork, AnInterstitialClosesOnlyAfterItsCountAndIsNoLongerLoaded) {
    AdNetwork network(quick());
    auto interstitial = network.createInterstitial("house-interstitial");
    Seen seen;
    seen.attach(*interstitial);
    interstitial->load(AdRequest{});
    settle(network);
    interstitial->show();
    // The ad is used up as soon as show() is called, before any dispatch.
    EXPECT_FALSE(interstitial->isLoaded());
    FullScreenAdView& screen = network.fullScreen();
    ASSERT_TRUE(screen.isOpen());
    EXPECT_EQ(screen.creative(), "ad_levels");

    // Just short of the 3 s count, so the close that follows must be ignored. The later 0.1 s
    // completes the count and the same call then works.
    screen.advance(2.9f);
    screen.close();
    EXPECT_TRUE(screen.isOpen()) << "the close control works after 3 s";
    // The tap adds "left" to the events but does not close the ad, even though a tap on a banner
    // ends in "closed".
    screen.tapAd();
    screen.advance(0.1f);
    screen.close();
    EXPECT_FALSE(screen.isOpen());
    network.dispatchEvents();
    EXPECT_EQ(seen.events, (std::vector<std::string>{"loaded", "opening", "left", "closed"}));

    interstitial->show();
    EXPECT_FALSE(screen.isOpen()) << "an interstitial is shown once";
}

TEST(AdNetwork, ARewardedVideoRewardsAtItsEndAndNotWhenClosedEarly) {
    AdNetwork network(quick());
    // The network hands out its own video object, and the unit id is passed with each load instead
    // of at creation.
    const std::shared_ptr<RewardedVideo>& video = network.rewardedVideo();
    Seen seen;
    seen.attach(*video);
    FullScreenAdView& screen = network.fullScreen();

    video->load(AdRequest{}, "house-video");
    settle(network);
    video->show();
    // Past the point where closing works but before the video's end, so "closed" comes without
    // "rewarded".
    screen.advance(5.0f);
    screen.close();
    network.dispatchEvents();
    EXPECT_EQ(seen.events, (std::vector<std::string>{"loaded", "opening", "started", "closed"}));

    // Starts the second run's list afresh. The thread list is left as it is, so the two no longer
    // match, and nothing below reads it.
    seen.events.clear();
    video->show();
    EXPECT_FALSE(screen.isOpen()) << "a shown video must be loaded again";
    video->load(AdRequest{}, "house-video");
    settle(network);
    video->show();
    // 400 frames of 1/60 s are about 6.7 s of play, which passes the end of the video where the 5
    // s above did not. No close() follows: the end both rewards and closes, in that order.
    for (int frame = 0; frame < 400; ++frame) screen.advance(1.0f / 60.0f);
    EXPECT_FALSE(screen.isOpen()) << "a finished video closes by itself";
    network.dispatchEvents();
    EXPECT_EQ(seen.events, (std::vector<std::string>{"loaded", "opening", "started", "rewarded coins 5", "closed"}));
}

// Without a worker (the browser build): the same events through the same
// queue, served from dispatchEvents once a load's delay has passed.

AdNetworkOptions withoutWorker(std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
    // Starts from quick() so that the inventory and spacing match the worker tests, and differs
    // just in the delay and the missing thread.
    AdNetworkOptions options = quick();
    options.loadDelay = delay;
    options.workerThread = false;
    return options;
}

TEST(AdNetworkWithoutWorker, ALoadIsServedAndHandledAtDispatchOnTheFrameThread) {
    AdNetwork network(withoutWorker());
    auto interstitial = network.createInterstitial("house-interstitial");
    Seen seen;
    seen.attach(*interstitial);
    interstitial->load(AdRequest{});
    EXPECT_TRUE(seen.events.empty()) << "nothing runs before the frame loop dispatches";
    // No waitIdle() is needed here: the one dispatch both serves the load and runs its handler.
    network.dispatchEvents();
    EXPECT_EQ(seen.events, std::vector<std::string>{"loaded"});
    EXPECT_EQ(seen.threads.at(0), std::this_thread::get_id());
    EXPECT_EQ(interstitial->creative(), "ad_levels");
}

TEST(AdNetworkWithoutWorker, ALoadWaitsForItsDelayAcrossFrames) {
    AdNetworkOptions options = withoutWorker(std::chrono::milliseconds(150));
    // A clock moved by hand makes the delay exact and the test free of sleeping. It is captured by
    // reference and declared before the network, so it outlives it.
    std::chrono::steady_clock::time_point now{std::chrono::seconds(1000)};
    options.clock = [&now] { return now; };
    AdNetwork network(options);
    auto interstitial = network.createInterstitial("house-interstitial");
    interstitial->load(AdRequest{});
    network.dispatchEvents();
    EXPECT_FALSE(interstitial->isLoaded()) << "served before its delay";
    now += std::chrono::milliseconds(149);
    network.dispatchEvents();
    EXPECT_FALSE(interstitial->isLoaded()) << "served a millisecond early";
    // 149 ms and then 1 ms make exactly 150 ms, and the load is served at that point: the delay
    // counts as over when it is reached, not when it is exceeded.
    now += std::chrono::milliseconds(1);
    network.dispatchEvents();
    EXPECT_TRUE(interstitial->isLoaded()) << "served once its delay is over";
}

TEST(AdNetworkWithoutWorker, WaitIdleServesPendingLoadsAtOnceUnlessHeld) {
    // An hour's delay could not pass during the test, so a load that gets served shows that
    // waitIdle() skips the delay instead of sitting it out.
    AdNetwork network(withoutWorker(std::chrono::hours(1)));
    auto interstitial = network.createInterstitial("house-interstitial");
    interstitial->load(AdRequest{});
    network.holdLoads(true);
    // Skipping the delay does not override the hold: a held load stays pending here too, and
    // waitIdle() still returns.
    settle(network);
    EXPECT_FALSE(interstitial->isLoaded());
    network.holdLoads(false);
    settle(network);
    EXPECT_TRUE(interstitial->isLoaded());
}

TEST(AdNetworkWithoutWorker, LoadsFailWithTheSameReasonsAsWithAWorker) {
    AdNetwork network(withoutWorker());
    auto noUnit = network.createInterstitial("");
    Seen seen;
    seen.attach(*noUnit);
    noUnit->load(AdRequest{});
    network.dispatchEvents();
    // The wording is the same as in the worker test above, so callers can treat both modes alike.
    EXPECT_EQ(seen.events, std::vector<std::string>{"failed: no ad unit id is set for this interstitial"});
}

}  // namespace
}  // namespace orchard::platform::ads
