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
#include "engine/SceneManager.h"
#include "engine/Toasts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/cashout/SmtpMailSender.h"
#include "game/RegisterGameComponents.h"
#include "headless/HeadlessApp.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/UrlOpener.h"

namespace orchard::game {
namespace {

namespace relays = platform::test;

// Points in world units that tap() passes on unchanged. Each has to fall inside its control in the
// scene, or the tap misses and the case fails further on for a reason that is hard to see.
constexpr engine::Vec2 kEmailField{0.0f, 2.05f};
constexpr engine::Vec2 kCoinsField{0.0f, 1.05f};
constexpr engine::Vec2 kAccountField{0.0f, -0.75f};
constexpr engine::Vec2 kBitCoinButton{-1.15f, 0.3f};
constexpr engine::Vec2 kPayPalButton{1.15f, 0.3f};
constexpr engine::Vec2 kSendButton{0.0f, -1.65f};
constexpr engine::Vec2 kContactButton{-1.15f, -2.6f};
constexpr engine::Vec2 kBackButton{0.0f, -3.9f};
constexpr engine::Vec2 kWelcomePayoutButton{1.3f, 1.5f};

// Drives one app per case against the relays of the base class. The mail settings are static
// members of the form's class, so they are set before the app starts and have to be cleared
// afterwards to keep them out of the next case.
class CashOutScreen : public relays::RelaysTest {
protected:
    void SetUp() override {
        RelaysTest::SetUp();
        useRelay("good", relays::kPassword);
    }
    void TearDown() override {
        // Destroying the app finishes a send that is still open, so it comes before the shared
        // settings are cleared and the opener is taken away.
        app_.reset();
        SmtpMailSender::settings = {};
        platform::setUrlOpener(nullptr);
    }

    // Can be static because it touches nothing of the single case: the settings, the relays and
    // the folder are all shared.
    static void useRelay(const std::string& relay, const std::string& password) {
        SmtpMailSender::settings.smtp.host = "localhost";
        SmtpMailSender::settings.smtp.port = relays_->port(relay);
        SmtpMailSender::settings.smtp.user = relays::kUser;
        SmtpMailSender::settings.smtp.password = password;
        SmtpMailSender::settings.smtp.caFile = (folder_->path() / "ca.pem").string();
        SmtpMailSender::settings.recipient = "payouts@example.com";
        SmtpMailSender::settings.contact = "help@example.com";
    }

    // Without a data folder argument a case starts on the default given by the options. A case
    // that reads the preferences after the app has gone passes its own folder, so it knows where
    // the file is.
    headless::HeadlessApp& open(int coins, const std::string& scene = "cashout",
                                std::optional<std::filesystem::path> dataFolder = std::nullopt) {
        headless::HeadlessOptions options;
        options.firstScene = scene;
        options.dataFolder = std::move(dataFolder);
        options.registerComponents = registerGameComponents;
        app_ = std::make_unique<headless::HeadlessApp>(std::move(options));
        // Stored before the first two frames, so the scene starts with this balance on its label.
        app_->preferences().setInt("Coins", coins);
        app_->step(2);
        return *app_;
    }
    // Down and up in separate frames, so the UI can see both halves of the click.
    void tap(engine::Vec2 point) {
        app_->pressWorld(point);
        app_->step();
        app_->releaseWorld(point);
        app_->step();
    }
    // The tap puts the focus on the field. Without it the text would not go to the field named.
    void type(engine::Vec2 field, const std::string& text) {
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
        // The newest: a result waits on screen behind "Sending...".
        return std::string(app_->engine().toasts().latest());
    }
    // Assumes the cashout scene is loaded. Cases that have gone back to the welcome scene read the
    // stored coins and the toast instead.
    SmtpMailSender& form() const { return *app_->world().find("Canvas")->getComponent<SmtpMailSender>(); }
    // Gives -1 when nothing is stored, so a missing entry can't pass for an empty balance.
    int storedCoins() { return app_->preferences().getInt("Coins", -1); }
    /// Steps until the send has been applied, giving the relay real time between frames.
    void waitForTheRelay() {
        // The pause is real time, not game time: the relay answers over a socket and needs it
        // between the quick headless frames.
        const auto applied = [&] {
            if (!form().sending()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return false;
        };
        // On a timeout this leaves only the helper, and the case goes on to its next expectation.
        ASSERT_TRUE(app_->stepUntil(applied, 4000)) << "the send never finished";
        app_->step();
    }

    std::unique_ptr<headless::HeadlessApp> app_;
};

// Follows one request from tap to delivery. The coins are still 250000 while it is being sent and
// become 150000 only after the answer, in the preferences and on the label alike.
TEST_F(CashOutScreen, ASuccessfulRequestTakesTheCoinsOffOnceTheRelayHasIt) {
    platform::LogCapture log;
    open(250000);
    EXPECT_EQ(app_->world().find("balance")->getComponent<engine::ui::Text>()->text, "250000");
    fill("player@example.org", "100000", "1BucxBSBXeVPcsayWYwqbG27c11GYFcliU");
    tap(kSendButton);
    EXPECT_EQ(toast(), "Sending...");
    EXPECT_EQ(storedCoins(), 250000) << "nothing is taken before the relay answers";
    waitForTheRelay();
    EXPECT_EQ(toast(), "Sent Successfully");
    EXPECT_EQ(storedCoins(), 150000);
    EXPECT_EQ(app_->world().find("balance")->getComponent<engine::ui::Text>()->text, "150000");
    // An exact comparison, so the amount has to come from the single-precision division. The same
    // division in double gives about 1.0000000041e-07.
    EXPECT_EQ(form().coin(), 1.0000000116860974e-07);
    EXPECT_EQ(events(), "good AUTH accepted\ngood MAIL player@example.org\ngood RCPT payouts@example.com\ngood DATA\n");
    EXPECT_TRUE(log.contains("1.0000000116860974e-07"));
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find(relays::kPassword), std::string::npos) << line;
}

// The sign-in is the last thing the relay saw, so no mail was begun and no coins went. The
// password is looked for in the toast as well as in each log line.
TEST_F(CashOutScreen, AWrongPasswordLeavesTheBalanceAndShowsWhy) {
    useRelay("good", "not-the-password");
    platform::LogCapture log;
    open(250000);
    fill("player@example.org", "100000", "acct");
    tap(kSendButton);
    waitForTheRelay();
    EXPECT_EQ(storedCoins(), 250000);
    EXPECT_EQ(toast(), "Not sent: the mail server refused the game's sign-in");
    EXPECT_TRUE(log.contains("cash-out mail not sent: localhost:")) << "the log keeps the relay's words";
    EXPECT_EQ(events(), "good AUTH refused\n");
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("not-the-password"), std::string::npos) << line;
    EXPECT_EQ(toast().find("not-the-password"), std::string::npos);
}

// No events at all means the client stopped before signing in, so the password was not offered on
// a connection without TLS.
TEST_F(CashOutScreen, ARelayWithoutStartTlsGetsNoMailAndTheBalanceStays) {
    useRelay("plain", relays::kPassword);
    open(250000);
    fill("player@example.org", "100000", "acct");
    tap(kSendButton);
    waitForTheRelay();
    EXPECT_EQ(storedCoins(), 250000);
    EXPECT_EQ(events(), "");
    EXPECT_NE(toast(), "Sent Successfully");
}

// The second tap must be ignored, not queued. Two sends would leave 249998 coins and list the
// relay's four events twice.
TEST_F(CashOutScreen, ASecondSendCannotStartWhileOneIsOpen) {
    open(250000);
    fill("player@example.org", "1", "acct");
    tap(kSendButton);
    tap(kSendButton);
    waitForTheRelay();
    EXPECT_EQ(storedCoins(), 249999);
    EXPECT_EQ(events(), "good AUTH accepted\ngood MAIL player@example.org\ngood RCPT payouts@example.com\ngood DATA\n");
}

// There is no wait for the relay here: after the two frames that change the scene the coins are
// already off, so leaving has to finish the open send itself. The toast belongs to the engine and
// can still be read in the welcome scene.
TEST_F(CashOutScreen, LeavingWhileSendingStillTakesTheCoinsOff) {
    open(250000);
    fill("player@example.org", "100000", "acct");
    tap(kSendButton);
    tap(kBackButton);
    app_->step(2);
    EXPECT_EQ(app_->engine().scenes().activeScene(), "welcome");
    EXPECT_EQ(storedCoins(), 150000);
    EXPECT_EQ(toast(), "Sent Successfully");
}

// Quitting finishes the send just as leaving does. With the app gone, the balance is read from the
// preferences file, and the relay's list shows that the mail really arrived before the coins went.
TEST_F(CashOutScreen, QuittingWhileSendingStillTakesTheCoinsOff) {
    const std::filesystem::path data = folder_->path() / "quit-while-sending";
    open(250000, "cashout", data);
    fill("player@example.org", "100000", "acct");
    tap(kSendButton);
    app_.reset();
    EXPECT_EQ(platform::Preferences(platform::preferencesFile(data)).getInt("Coins", -1), 150000);
    EXPECT_EQ(events(), "good AUTH accepted\ngood MAIL player@example.org\ngood RCPT payouts@example.com\ngood DATA\n");
}

// 99999 is one short of the minimum, which is tested on the balance and not on the single coin
// asked for. The empty event list shows that the refusal came before anything was sent.
TEST_F(CashOutScreen, AFailedCheckShowsItsMessageAndSendsNothing) {
    open(99999);
    fill("player@example.org", "1", "acct");
    tap(kSendButton);
    EXPECT_EQ(toast(), "Minimum Coins Should be 100000");
    EXPECT_FALSE(form().sending());
    EXPECT_EQ(storedCoins(), 99999);
    EXPECT_EQ(events(), "");
}

// The flag and the two buttons have to change together: the chosen one is off, the other on. One
// set of entries serves both sends, as the account without an @ is refused for PayPal but not
// looked at for BitCoin.
TEST_F(CashOutScreen, TheChosenMethodsButtonCannotBeClicked) {
    open(250000);
    const auto interactable = [&](const char* name) {
        return app_->world().find(name)->getComponent<engine::ui::Button>()->interactable;
    };
    EXPECT_TRUE(form().bitcoinflag());
    tap(kBitCoinButton);
    EXPECT_TRUE(form().bitcoinflag()) << "BitCoin is chosen, so its button does nothing";
    tap(kPayPalButton);
    EXPECT_FALSE(form().bitcoinflag());
    EXPECT_TRUE(interactable("bitcoinbtn"));
    EXPECT_FALSE(interactable("paypalbtn"));
    fill("player@example.org", "100000", "account-without-at");
    tap(kSendButton);
    EXPECT_EQ(toast(), "Enter Valid PayPal Address");
    tap(kBitCoinButton);
    EXPECT_TRUE(form().bitcoinflag());
    EXPECT_FALSE(interactable("bitcoinbtn"));
    EXPECT_TRUE(interactable("paypalbtn"));
    tap(kSendButton);
    waitForTheRelay();
    EXPECT_EQ(toast(), "Sent Successfully");
}

// Comparing the whole vector checks the link and also that the opener ran just once. The spaces
// and the line break in the body arrive as they are.
TEST_F(CashOutScreen, TheContactButtonOpensTheMailtoLink) {
    std::vector<std::string> opened;
    platform::setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    open(0);
    tap(kContactButton);
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "mailto:help@example.com?subject=My%20Subject&body=My%20Body\r\nFull of non-escaped chars"}));
}

// A balance of 0 doesn't keep the player out of the cashout scene; the minimum matters only when
// sending. Each tap is followed by two frames so the scene change is done before it is checked.
TEST_F(CashOutScreen, ReachedFromTheWelcomeScreenAndBack) {
    open(0, "welcome");
    tap(kWelcomePayoutButton);
    app_->step(2);
    EXPECT_EQ(app_->engine().scenes().activeScene(), "cashout");
    tap(kBackButton);
    app_->step(2);
    EXPECT_EQ(app_->engine().scenes().activeScene(), "welcome");
}

}  // namespace
}  // namespace orchard::game
