#pragma once
// Our house-ad network: it makes the ad objects, serves their loads from our
// own inventory on a worker thread of its own, and hands every event to the
// frame loop through one queue. Where the build has no threads (the browser
// build, see platform/Threads.h) the loads are served from dispatchEvents
// instead, once their delay has passed, through the same queue: the game sees
// the same events at the same point of the frame.
//
// Threads: every member function is for the frame thread, except where it says
// otherwise. The worker only reads the inventory, decides the fill and pushes
// events; it never touches an ad object and never runs a handler.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/AdEventQueue.h"
#include "platform/ads/AdFill.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FetchStop.h"
#include "platform/ads/FullScreenAdView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/InterstitialPacing.h"
#include "platform/ads/RewardedVideo.h"
#include "platform/Threads.h"

namespace orchard::platform::ads {

struct AdNetworkOptions {
    /// The inventory manifest (see HouseInventory.h): a file, or an http(s)
    /// URL fetched for every request (see InventoryFetch.h). A creative's
    /// imageUrl is downloaded each time it is served.
    std::string inventory;
    /// Longest wait for a fetched manifest, and again for a fetched image.
    std::chrono::milliseconds fetchTimeout{10000};
    /// How long the worker takes for each load.
    std::chrono::milliseconds loadDelay{1000};
    /// Which requests are filled; counted over all requests of this network.
    AdFill fill;
    FullScreenTiming timing;
    /// Seconds of play between two interstitials at least (InterstitialPacing.h); 0: no cap.
    float interstitialSpacing = 120.0f;
    /// Loads on a worker thread (true) or from dispatchEvents on the frame
    /// thread (false: no thread is started; a load's delay is counted on the
    /// steady clock and its serving, file reads included, runs in the frame).
    bool workerThread = threadsAvailable();
    /// The clock that counts a load's delay without a worker, read on the
    /// frame thread (tests put in a clock of their own).
    std::function<std::chrono::steady_clock::time_point()> clock = [] { return std::chrono::steady_clock::now(); };
};

class AdNetwork {
public:
    /// Starts the worker (when options.workerThread).
    explicit AdNetwork(AdNetworkOptions options);
    /// Stops the worker (a load in progress is dropped, a fetch in progress
    /// cut short at once). Every ad object made by this network must be gone
    /// or unused by then.
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    /// A new banner view. The network keeps only a weak reference: events for
    /// a banner nobody holds any more are dropped.
    std::shared_ptr<BannerView> createBannerView(std::string adUnitId, AdSize size, AdPosition position);
    /// A new interstitial, held as weakly as a banner.
    std::shared_ptr<InterstitialAd> createInterstitial(std::string adUnitId);
    /// The network's single rewarded-video object.
    const std::shared_ptr<RewardedVideo>& rewardedVideo() const { return video_; }

    /// Runs the handlers of every event waiting, oldest first. The front end
    /// calls it once a frame, at the point its frame order names. Without a
    /// worker it first serves the loads whose delay has passed (unless held).
    void dispatchEvents();
    /// Called by dispatchEvents with each downloaded image (the sprite name and
    /// its SVG text) before the loaded event that uses it is handled, so the
    /// engine can make the sprite first.
    using ImageSink = std::function<void(const std::string& sprite, const std::string& svg)>;
    void setImageSink(ImageSink sink) { imageSink_ = std::move(sink); }
    /// The queue the worker fills. push() is safe from any thread.
    AdEventQueue& events() { return events_; }

    /// The full-screen ad on screen, if any.
    FullScreenAdView& fullScreen() { return fullScreen_; }
    const FullScreenAdView& fullScreen() const { return fullScreen_; }
    /// The cap on interstitials; the frame loop counts play into it.
    InterstitialPacing& interstitialPacing() { return pacing_; }
    /// Banners that have an ad and are not hidden, oldest first.
    std::vector<std::shared_ptr<const BannerView>> bannersOnScreen() const;
    /// Keeps full-screen ads silent (the application's own sound is off).
    /// Starts unmuted.
    void setApplicationMuted(bool muted) { muted_ = muted; }
    bool applicationMuted() const { return muted_; }
    /// The player tapped `banner`: it opens, leaves the game and closes again.
    void tapBanner(const BannerView& banner);

    /// While held, the worker finishes the load it is on but starts no other
    /// (for tools and tests that need a load to stay pending).
    void holdLoads(bool held);
    /// Blocks until no load is pending or in progress (returns at once while
    /// loads are held and none is in progress). Any thread. Without a worker
    /// it serves every pending load at once, their delays cut short, and
    /// queues their events (unless held).
    void waitIdle();
    /// The worker has taken a load and not yet finished it (its delay
    /// included). Any thread; for tests that stop the network mid-load.
    bool loadInProgress();

    /// For AdObject: the next object id, and queuing a load on the worker.
    std::uint64_t nextObjectId() { return nextId_++; }
    void queueLoad(std::uint64_t target, AdFormat format, std::string adUnitId);

private:
    struct LoadJob {
        std::uint64_t target;
        AdFormat format;
        std::string adUnitId;
        /// When the load may be served without a worker.
        std::chrono::steady_clock::time_point due;
    };
    /// Without a worker: serves the pending loads due by `now` (all with
    /// time_point::max()), oldest first.
    void serveDue(std::chrono::steady_clock::time_point now);
    template <class T>
    std::shared_ptr<T> track(std::shared_ptr<T> object);
    void work();
    AdEvent serve(const LoadJob& job);

    AdNetworkOptions options_;
    AdEventQueue events_;
    FullScreenAdView fullScreen_;
    InterstitialPacing pacing_;
    std::uint64_t nextId_ = 1;
    bool muted_ = false;
    ImageSink imageSink_;
    std::map<std::uint64_t, std::weak_ptr<AdObject>> objects_;
    std::shared_ptr<RewardedVideo> video_;

    // Shared with the worker, under mutex_.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<LoadJob> jobs_;
    bool busy_ = false;
    bool held_ = false;
    bool stopping_ = false;

    // Stops the worker's fetches from the destructor; see FetchStop.h.
    FetchStop fetchStop_;

    // The worker's own.
    std::uint64_t requestCount_ = 0;
    std::map<AdFormat, std::size_t> rotation_;

    std::thread worker_;
};

}  // namespace orchard::platform::ads
