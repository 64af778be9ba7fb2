// The real "cashout" scene played through the headless front end with taps
// and typed text, sending to a real STARTTLS relay on loopback: the coins
// are taken off only when the relay has the mail, the password never reaches
// the log, and the contact link goes to the URL opener as one text.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "../../platform/mail/RelaysTest.h"
#include "../StepFailureWatch.h"
#include "engine/SceneManager.h"
#include "engine/Toasts.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/ads/InstallAds.h"
#include "game/cashout/CashOutForm.h"
#include "game/cashout/PendingCashOut.h"
#include "game/core/LevelSetup.h"
#include "game/session/GameSession.h"
#include "headless/HeadlessApp.h"
#include "launch/HeadlessGame.h"
#include "platform/ads/AdNetwork.h"
#include "platform/Log.h"
#include "platform/mail/MailService.h"
#include "platform/Preferences.h"
#include "platform/UrlOpener.h"

namespace orchard::game {
namespace {

namespace relays = platform::test;

// World points where the taps land. Each has to lie on its control in the scene, so moving a
// control there means changing its point here.
constexpr engine::Vec2 kEmailField{0.0f, 2.05f};
constexpr engine::Vec2 kCoinsField{0.0f, 1.05f};
constexpr engine::Vec2 kAccountField{0.0f, -0.75f};
constexpr engine::Vec2 kBitCoinButton{-1.15f, 0.3f};
constexpr engine::Vec2 kPayPalButton{1.15f, 0.3f};
constexpr engine::Vec2 kSendButton{0.0f, -1.65f};
constexpr engine::Vec2 kContactButton{-1.15f, -2.6f};
constexpr engine::Vec2 kVideoButton{1.15f, -2.6f};
constexpr engine::Vec2 kBackButton{0.0f, -3.9f};
// This point belongs to the welcome scene, the others to the cash-out scene.
constexpr engine::Vec2 kWelcomePayoutButton{1.95f, 1.5f};

// Plays the form against a relay chosen by name. SetUp points the session at the relay that
// accepts mail, a case may choose another with useRelay, and open starts the app on a scene with a
// given balance. The session outlives the app, so a case can end one app and start the next with
// the same mail settings.
class CashOutScreen : public relays::RelaysTest {
protected:
    game::test::StepFailureWatch stepFailures;

    void SetUp() override {
        // The base class comes first: useRelay reads the relay ports and the folder it prepares.
        RelaysTest::SetUp();
        useRelay("good", relays::kPassword);
    }
    void TearDown() override {
        app_.reset();
        // The opener is global, and the contact cases install lambdas that refer to their local
        // vector, so it must not stay set after the case.
        platform::setUrlOpener(nullptr);
    }

    // Changes only the session's settings, so it also works while an app is running: the next send
    // goes to the new relay.
    void useRelay(const std::string& relay, const std::string& password) {
        gameSession().mail.smtp.host = "localhost";
        gameSession().mail.smtp.port = relays_->port(relay);
        gameSession().mail.smtp.user = relays::kUser;
        gameSession().mail.smtp.password = password;
        // The game has to trust the test relays' own certificate authority for the STARTTLS
        // handshake to succeed.
        gameSession().mail.smtp.caFile = (folder_->path() / "ca.pem").string();
        gameSession().mail.recipient = "payouts@example.com";
        gameSession().mail.contact = "help@example.com";
    }

    headless::HeadlessApp& open(int coins, const std::string& scene = "cashout",
                                std::optional<std::filesystem::path> dataFolder = std::nullopt) {
        headless::HeadlessOptions options = launch::headlessGame(session_, 1);
        options.firstScene = scene;
        options.dataFolder = std::move(dataFolder);
        // The new app is built before the assignment destroys the old one. A case that reuses a
        // data folder therefore resets app_ first, so that two apps never hold the same folder.
        app_ = std::make_unique<headless::HeadlessApp>(std::move(options));
        // Written before the first frame, so the scene starts with this balance. It also replaces
        // whatever balance a reused data folder held.
        app_->preferences().setInt("Coins", coins);
        app_->step(2);
        return *app_;
    }
    void tap(engine::Vec2 point) {
        app_->pressWorld(point);
        // Press and release each get a frame of their own, so the input code sees a full click.
        app_->step();
        app_->releaseWorld(point);
        app_->step();
    }
    void type(engine::Vec2 field, const std::string& text) {
        // The tap gives the field the focus; the typed text goes to the focused field.
        tap(field);
        app_->typeText(text);
        app_->step();
    }
    void fill(const std::string& email, const std::string& coins, const std::string& account) {
        type(kEmailField, email);
        type(kCoinsField, coins);
        type(kAccountField, account);
    }
    std::string toast() const {
        // The newest: a check's refusal may wait behind the notice showing.
        return std::string(app_->engine().toasts().latest());
    }
    // Looked up anew on each call, and valid only while the cash-out scene is loaded: after
    // leaving it, a case has to watch the mail service instead.
    CashOutForm& form() const { return *app_->world().find("Canvas")->getComponent<CashOutForm>(); }
    // The fallback of -1 tells a missing balance from a balance of 0.
    int storedCoins() { return app_->preferences().getInt("Coins", -1); }
    /// Steps until the send has been applied, giving the relay real time between frames.
    void waitForTheRelay() {
        const auto applied = [&] {
            if (!form().sending()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return false;
        };
        // With 5 ms of sleep a frame, the limit is at least 20 seconds. A failed ASSERT returns
        // only from this helper, so cases that must stop wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(app_->stepUntil(applied, 4000)) << "the send never finished";
        app_->step();
    }
    /// Steps until the mail's data is on its way to the relay (the record marked sent).
    void waitForTheData() {
        const auto going = [&] {
            // The stored record is read rather than the form, since it is the record that decides
            // what the next start does.
            const std::optional<PendingCashOut> open = pendingCashOut(app_->preferences());
            if (open && open->dataSent) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return false;
        };
        ASSERT_TRUE(app_->stepUntil(going, 4000)) << "the data never went";
    }

    /// The session of this case, shared by every app it starts.
    GameSession& gameSession() const { return *session_; }
    PlayState& playState() const { return session_->play; }

    std::shared_ptr<GameSession> session_ = std::make_shared<GameSession>();
    // Declared before the app, which may draw its ads: it outlives the engine.
    std::unique_ptr<platform::ads::AdNetwork> adNetwork_;
    std::unique_ptr<headless::HeadlessApp> app_;
};

TEST_F(CashOutScreen, ASuccessfulRequestTakesTheCoinsOffOnceTheRelayHasIt) {
    // The capture starts before the app, so the log of the whole run is searched for the password.
    platform::LogCapture log;
    open(250000);
    EXPECT_EQ(app_->world().find("balance")->getComponent<engine::ui::Text>()->text, "250000");
    fill("player@example.org", "100000", "1BucxBSBXeVPcsayWYwqbG27c11GYFcliU");
    tap(kSendButton);
    EXPECT_EQ(toast(), "Sending...");
    EXPECT_EQ(storedCoins(), 250000) << "nothing is taken before the relay answers";
    ASSERT_NO_FATAL_FAILURE(waitForTheRelay());
    // Here current() is asked for the notice on screen; toast() would also be satisfied by one
    // still waiting its turn.
    EXPECT_EQ(app_->engine().toasts().current(), "Sent Successfully") << "at once, not after \"Sending...\"";
    EXPECT_EQ(storedCoins(), 150000);
    EXPECT_EQ(app_->world().find("balance")->getComponent<engine::ui::Text>()->text, "150000");
    // 100000 coins come to 1e-7, and this is the float nearest to that, widened to double. The
    // same digits must turn up in the log.
    EXPECT_EQ(form().lastAmount(), 1.0000000116860974e-07);
    // The relay records one line for each step it reaches, so this also proves that there was a
    // single sign-in and a single mail.
    EXPECT_EQ(events(), "good AUTH accepted\ngood MAIL player@example.org\ngood RCPT payouts@example.com\ngood DATA\n");
    EXPECT_TRUE(log.contains("1.0000000116860974e-07"));
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find(relays::kPassword), std::string::npos) << line;
}

TEST_F(CashOutScreen, AWrongPasswordLeavesTheBalanceAndShowsWhy) {
    useRelay("good", "not-the-password");
    platform::LogCapture log;
    open(250000);
    fill("player@example.org", "100000", "acct");
    tap(kSendButton);
    ASSERT_NO_FATAL_FAILURE(waitForTheRelay());
    EXPECT_EQ(storedCoins(), 250000);
    EXPECT_EQ(app_->engine().toasts().current(), "Not sent: the mail server refused the game's sign-in");
    EXPECT_TRUE(log.contains("cash-out mail not sent: localhost:")) << "the log keeps the relay's words";
    // The exchange ends at the refused sign-in: no sender, recipient or data follow.
    EXPECT_EQ(events(), "good AUTH refused\n");
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("not-the-password"), std::string::npos) << line;
    EXPECT_EQ(toast().find("not-the-password"), std::string::npos);
}

TEST_F(CashOutScreen, ARelayWithoutStartTlsGetsNoMailAndTheBalanceStays) {
    useRelay("plain", relays::kPassword);
    open(250000);
    fill("player@example.org", "100000", "acct");
    tap(kSendButton);
    ASSERT_NO_FATAL_FAILURE(waitForTheRelay());
    EXPECT_EQ(storedCoins(), 250000);
    // Not even a sign-in is recorded, so the relay without encryption gets neither the password
    // nor the request.
    EXPECT_EQ(events(), "");
    EXPECT_NE(toast(), "Sent Successfully");
}

TEST_F(CashOutScreen, ASecondSendCannotStartWhileOneIsOpen) {
    open(250000);
    // One coin is enough as an amount, because the minimum of 100000 applies to the balance.
    fill("player@example.org", "1", "acct");
    tap(kSendButton);
    tap(kSendButton);
    ASSERT_NO_FATAL_FAILURE(waitForTheRelay());
    // One request takes one coin; a second one going through would leave 249998.
    EXPECT_EQ(storedCoins(), 249999);
    EXPECT_EQ(events(), "good AUTH accepted\ngood MAIL player@example.org\ngood RCPT payouts@example.com\ngood DATA\n");
}

TEST_F(CashOutScreen, LeavingWhileSendingStillTakesTheCoinsOffWithoutWaitingForTheRelay) {
    open(250000);
    fill("player@example.org", "100000", "acct");
    tap(kSendButton);
    // The scene and its form go while the send is open, so the deduction can't depend on the form
    // still being there.
    tap(kBackButton);
    app_->step(2);
    EXPECT_EQ(app_->engine().scenes().activeScene(), "welcome");
    // waitForTheRelay can't be used here, as it asks the form. The mail service lives on with the
    // app and is polled instead.
    const auto applied = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return !app_->mailService().busy();
    };
    ASSERT_TRUE(app_->stepUntil(applied, 4000));
    EXPECT_EQ(storedCoins(), 150000);
    EXPECT_EQ(toast(), "Sent Successfully");
    EXPECT_EQ(pendingCashOut(app_->preferences()), std::nullopt);
}

TEST_F(CashOutScreen, ARequestLeftOpenAtQuitIsTakenOffAtTheNextStart) {
    const std::filesystem::path data = folder_->path() / "quit-while-sending";
    std::filesystem::remove_all(data);
    useRelay("holddata", relays::kPassword);
    // This relay holds its answer to the mail until the file release-data exists, so one left by
    // another case has to go first.
    std::filesystem::remove(folder_->path() / "release-data");
    open(250000, "cashout", data);
    fill("player@example.org", "100000", "acct");
    tap(kSendButton);
    // The wait decides the outcome: once the data has gone, the relay may have the mail and the
    // next start takes the coins off. Quitting earlier would keep them.
    waitForTheData();
    app_.reset();
    {
        // Read from disk after the app has ended, so these are the values the next start will
        // find.
        const platform::Preferences left(platform::preferencesFile(data));
        EXPECT_EQ(left.getInt("Coins", -1), 250000) << "the relay never answered this run";
        EXPECT_EQ(left.getInt("CashOutRequestCoins", -1), 100000);
    }
    // Lets the relay finish the mail it is still holding.
    relays::writeFile(folder_->path() / "release-data", "");
    open(250000, "welcome", data);
    app_->preferences().setInt("Coins", 250100);  // a video paid in between
    settleLeftOverCashOut(app_->engine());
    // The request is taken from the balance as it is now: 250100 - 100000 = 150100. Restoring a
    // result worked out at send time would lose the 100 paid in between.
    EXPECT_EQ(storedCoins(), 150100);
    EXPECT_EQ(pendingCashOut(app_->preferences()), std::nullopt);
    app_->step();
    EXPECT_EQ(toast(), "Your last cash-out request of 100000 coins was taken off the balance");
}

TEST_F(CashOutScreen, AQuitBeforeTheMailWentKeepsTheCoinsAndTellsTheNextStart) {
    const std::filesystem::path data = folder_->path() / "quit-before-the-mail";
    std::filesystem::remove_all(data);
    // This relay never gets the send as far as the mail data, which makes it the opposite case to
    // a quit after the data went.
    useRelay("silent", relays::kPassword);
    open(250000, "cashout", data);
    fill("player@example.org", "100000", "acct");
    tap(kSendButton);
    ASSERT_TRUE(form().sending());
    const auto quit = std::chrono::steady_clock::now();
    app_.reset();
    // Ending the app includes stopping the mail service, so the time measured covers any wait for
    // the relay.
    EXPECT_LT(std::chrono::steady_clock::now() - quit, platform::mail::MailService::kExitWait)
        << "nothing could have gone: no reason to wait for the relay";
    {
        const platform::Preferences left(platform::preferencesFile(data));
        EXPECT_EQ(left.getInt("Coins", -1), 250000);
        ASSERT_TRUE(pendingCashOut(left).has_value());
        // This flag is what the next start goes by: false means that the mail can't have arrived,
        // so the coins are kept.
        EXPECT_FALSE(pendingCashOut(left)->dataSent);
    }
    open(250000, "welcome", data);
    settleLeftOverCashOut(app_->engine());
    EXPECT_EQ(storedCoins(), 250000);
    EXPECT_EQ(pendingCashOut(app_->preferences()), std::nullopt);
    // Reads the file again instead of asking the app, to show that the removal was saved; -1 means
    // the key is gone.
    EXPECT_EQ(platform::Preferences(platform::preferencesFile(data)).getInt("CashOutRequestCoins", -1), -1);
    app_->step();
    EXPECT_EQ(toast(), "Your last cash-out request of 100000 coins was not sent; your coins were kept");
}

TEST_F(CashOutScreen, ARewardedVideoPaidWhileASendIsOpenIsKept) {
    // The relay holds its answer to the mail until the video has paid.
    useRelay("holddata", relays::kPassword);
    std::filesystem::remove(folder_->path() / "release-data");
    gameSession().ads.removeAds = 0;
    gameSession().ads.videoUnit = "house-video";
    headless::HeadlessOptions options = launch::headlessGame(session_, 1);
    // Starts on the loading scene so that the ads can be installed before the cash-out scene is
    // loaded.
    options.firstScene = "loading";
    platform::ads::AdNetworkOptions network;
    network.inventory = headless::repositoryAssets() / "ads" / "house.json";
    network.loadDelay = std::chrono::milliseconds(0);
    // Kept in the fixture rather than in the case, because the app may use it until TearDown has
    // ended the app.
    adNetwork_ = std::make_unique<platform::ads::AdNetwork>(network);
    app_ = std::make_unique<headless::HeadlessApp>(std::move(options));
    installAds(app_->engine(), *adNetwork_);
    app_->preferences().setInt("Coins", 250000);
    app_->step();
    app_->engine().scenes().load("cashout");
    app_->step(2);
    // The video has to be loaded before its button is tapped, so the network is allowed to finish
    // its work first and the game then gets a frame.
    adNetwork_->waitIdle();
    app_->step();

    fill("player@example.org", "100000", "acct");
    tap(kSendButton);
    ASSERT_TRUE(form().sending());
    tap(kVideoButton);
    ASSERT_TRUE(adNetwork_->fullScreen().isOpen()) << "the video button opens the rewarded video";
    // Runs the video past its end; the checks after it expect the screen closed and 100 coins
    // paid.
    app_->stepSeconds(6.1f);
    EXPECT_FALSE(adNetwork_->fullScreen().isOpen());
    EXPECT_EQ(storedCoins(), 250100);
    // Without this the case would prove nothing: the payment has to arrive while the request is
    // still open.
    ASSERT_TRUE(form().sending()) << "the relay still holds its answer";
    relays::writeFile(folder_->path() / "release-data", "");
    ASSERT_NO_FATAL_FAILURE(waitForTheRelay());
    EXPECT_EQ(toast(), "Sent Successfully");
    // Both changes count, which gives 150100. Writing back a balance remembered from the start of
    // the send would give 150000 and lose the reward.
    EXPECT_EQ(storedCoins(), 250000 - 100000 + 100);
}

TEST_F(CashOutScreen, AnUnconfirmedRequestKeepsTheBalanceAndIsSentAgainWithItsRequestId) {
    // This relay takes the mail data and then drops the connection without an answer, so the game
    // can't know whether the mail arrived.
    useRelay("drop", relays::kPassword);
    open(250000);
    fill("player@example.org", "100000", "acct");
    tap(kSendButton);
    ASSERT_NO_FATAL_FAILURE(waitForTheRelay());
    EXPECT_EQ(toast(), "The request may not have arrived; send it again (it keeps its request ID)");
    EXPECT_EQ(storedCoins(), 250000);
    // Copied before the resend, because success deletes the stored record and its ID is still
    // needed for the checks on the mail.
    const std::optional<PendingCashOut> open = pendingCashOut(app_->preferences());
    ASSERT_TRUE(open.has_value());
    EXPECT_EQ(open->coins, 100000);

    useRelay("good", relays::kPassword);
    // Returns a reference, so assigning to it replaces the field's text without any typing.
    const auto coinsText = [&]() -> std::string& {
        return app_->world().find("coins")->getComponent<engine::ui::InputField>()->text;
    };
    // While a request is unconfirmed, a different amount is refused. Only the same 100000 coins
    // may go out, so the resend stands for the same request and not for a second one.
    coinsText() = "5";
    tap(kSendButton);
    EXPECT_EQ(toast(), "First send the unconfirmed request for 100000 coins again");
    EXPECT_FALSE(form().sending());
    coinsText() = "100000";
    tap(kSendButton);
    ASSERT_NO_FATAL_FAILURE(waitForTheRelay());
    EXPECT_EQ(toast(), "Sent Successfully");
    EXPECT_EQ(storedCoins(), 150000);
    EXPECT_EQ(pendingCashOut(app_->preferences()), std::nullopt);
    const std::string id = requestIdText(open->id);
    const std::string mail = lastReceived("good", ".eml");
    // The ID appears in the header as well as in the body, so both copies of a mail sent twice can
    // be recognised as one request. The domain after it is that of the player's address.
    EXPECT_NE(mail.find("\r\nMessage-ID: <cashout-" + id + "@example.org>\r\n"), std::string::npos) << mail;
    EXPECT_NE(mail.find(" \r\nCoins : 1.0000000116860974e-07 \r\nRequest ID : " + id + "\r\n"), std::string::npos)
        << mail;
}

TEST_F(CashOutScreen, AResendThatFailsBeforeItsDataLeavesTheRequestUnclear) {
    useRelay("drop", relays::kPassword);
    open(250000);
    fill("player@example.org", "100000", "acct");
    tap(kSendButton);
    waitForTheRelay();
    // The relay may have the first mail, whatever the resend did.
    useRelay("good", "not-the-password");
    // The fields still hold the first request, so this tap sends the same one again, now with a
    // password the relay refuses.
    tap(kSendButton);
    waitForTheRelay();
    EXPECT_EQ(events(),
              "drop AUTH accepted\ndrop MAIL player@example.org\ndrop RCPT payouts@example.com\ndrop DROP\n"
              "good AUTH refused\n");
    // A refused sign-in normally says so and settles that nothing was sent. Here the first mail
    // may already have arrived, so the message must remain the unclear one.
    EXPECT_EQ(toast(), "The request may not have arrived; send it again (it keeps its request ID)");
    EXPECT_EQ(storedCoins(), 250000);
    const std::optional<PendingCashOut> open = pendingCashOut(app_->preferences());
    ASSERT_TRUE(open.has_value());
    // The flag comes from the first send and must survive the failed second one.
    EXPECT_TRUE(open->dataSent) << "so a quit now still settles it at the next start";
}

TEST_F(CashOutScreen, ADeductionThatCannotBeSavedIsToldAndTakenOffAtTheNextStart) {
    const std::filesystem::path data = folder_->path() / "unsaved-deduction";
    const std::filesystem::path away = folder_->path() / "unsaved-deduction-away";
    std::filesystem::remove_all(data);
    std::filesystem::remove_all(away);
    useRelay("holddata", relays::kPassword);
    std::filesystem::remove(folder_->path() / "release-data");
    open(250000, "cashout", data);
    fill("player@example.org", "100000", "acct");
    tap(kSendButton);
    // The record has to be on disk with its data marked sent before the folder is moved away; it
    // is all the next start has to go by.
    waitForTheData();
    ASSERT_TRUE(form().sending());
    // A file where the data folder was: no write reaches the disk, for root too.
    std::filesystem::rename(data, away);
    relays::writeFile(data, "");
    relays::writeFile(folder_->path() / "release-data", "");
    ASSERT_NO_FATAL_FAILURE(waitForTheRelay());
    EXPECT_EQ(toast(), "Sent, but the balance could not be saved: it is updated at the next start");
    // The app ends while the folder is still away, so this run gets no chance to save the
    // deduction after all.
    app_.reset();
    // The file standing in for the folder has to go before the folder can take its name back.
    std::filesystem::remove(data);
    std::filesystem::rename(away, data);

    open(250000, "welcome", data);
    settleLeftOverCashOut(app_->engine());
    // The record came back with the folder and says that the data went, so the next start takes
    // off the 100000 coins.
    EXPECT_EQ(storedCoins(), 150000);
    // The app's own value could be right without being saved, so the file is read as well.
    EXPECT_EQ(platform::Preferences(platform::preferencesFile(data)).getInt("Coins", -1), 150000);
}

TEST_F(CashOutScreen, AFailedCheckShowsItsMessageAndSendsNothing) {
    // One coin below the minimum balance; the amount of 1 is not what gets refused.
    open(99999);
    fill("player@example.org", "1", "acct");
    tap(kSendButton);
    EXPECT_EQ(toast(), "Minimum Coins Should be 100000");
    EXPECT_FALSE(form().sending());
    EXPECT_EQ(storedCoins(), 99999);
    EXPECT_EQ(events(), "");
}

TEST_F(CashOutScreen, TheChosenMethodsButtonCannotBeClicked) {
    open(250000);
    const auto interactable = [&](const char* name) {
        return app_->world().find(name)->getComponent<engine::ui::Button>()->interactable;
    };
    EXPECT_TRUE(form().bitcoinChosen());
    tap(kBitCoinButton);
    EXPECT_TRUE(form().bitcoinChosen()) << "BitCoin is chosen, so its button does nothing";
    tap(kPayPalButton);
    EXPECT_FALSE(form().bitcoinChosen());
    // The choice swaps the two buttons: the chosen method's button is disabled and the other one
    // enabled, so one of them can always be tapped.
    EXPECT_TRUE(interactable("bitcoinbtn"));
    EXPECT_FALSE(interactable("paypalbtn"));
    // An account without an @ is refused for PayPal but accepted for BitCoin, so the same text
    // goes through after the switch below, without being typed again.
    fill("player@example.org", "100000", "account-without-at");
    tap(kSendButton);
    EXPECT_EQ(toast(), "Enter Valid PayPal Address");
    tap(kBitCoinButton);
    EXPECT_TRUE(form().bitcoinChosen());
    EXPECT_FALSE(interactable("bitcoinbtn"));
    EXPECT_TRUE(interactable("paypalbtn"));
    tap(kSendButton);
    ASSERT_NO_FATAL_FAILURE(waitForTheRelay());
    EXPECT_EQ(toast(), "Sent Successfully");
}

TEST_F(CashOutScreen, TheContactButtonOpensTheMailtoLink) {
    std::vector<std::string> opened;
    platform::setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    open(0);
    tap(kContactButton);
    // The whole link must arrive as one string, with its %20 escapes kept and the line break in
    // the body passed on unescaped.
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "mailto:help@example.com?subject=My%20Subject&body=My%20Body\r\nFull of non-escaped chars"}));
}

TEST_F(CashOutScreen, WithoutAUsableContactAddressTheContactButtonSaysSo) {
    std::vector<std::string> opened;
    platform::setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The last two carry a ? or an &, which in a mailto link would add fields of their own instead
    // of being part of the address.
    for (const char* contact : {"", "help@example.com?cc=other@example.net", "help@example.com&body=x"}) {
        gameSession().mail.contact = contact;
        // Each contact gets a new app, so the notice checked can't be left over from the one
        // before.
        open(0);
        tap(kContactButton);
        EXPECT_EQ(toast(), "No contact address is set up") << contact;
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(CashOutScreen, ReachedFromTheWelcomeScreenAndBack) {
    open(0, "welcome");
    tap(kWelcomePayoutButton);
    // The scene change takes effect as frames run, so the active scene is checked after two.
    app_->step(2);
    EXPECT_EQ(app_->engine().scenes().activeScene(), "cashout");
    tap(kBackButton);
    app_->step(2);
    EXPECT_EQ(app_->engine().scenes().activeScene(), "welcome");
}

}  // namespace
}  // namespace orchard::game
