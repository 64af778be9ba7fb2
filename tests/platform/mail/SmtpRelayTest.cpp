// The mail client against real relays on loopback (aiosmtpd, started by the
// test with throwaway certificates): a mail that arrives byte for byte, and
// each way a relay can fail, ending without a mail and without the password
// in any message.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/mail/MailService.h"
#include "platform/mail/SmtpClient.h"
#include "RelaysTest.h"

namespace orchard::platform::mail {
namespace {

using test::kPassword;
using test::kUser;
using test::Relays;

// Sends mail to live loopback relays and checks the result from up to three sides: the SmtpOutcome
// the client returns, the relay's event log and the mail file the relay stored. settings() turns a
// relay's name into a working configuration and request() supplies a valid mail, so a test changes
// just the field it is about. The relays last for the whole suite while the log is removed before
// each test, so a test that sends in a loop removes it again itself. The later tests go through
// MailService and call dispatchOutcomes in a loop, as a frame loop would, to get their callbacks
// run.
class SmtpRelay : public test::RelaysTest {
protected:
    // The relay's name selects nothing but the port. The host stays "localhost", which is also the
    // prefix the failure test expects in the error text.
    static SmtpSettings settings(const std::string& relay) {
        SmtpSettings smtp;
        smtp.host = "localhost";
        smtp.port = relays_->port(relay);
        smtp.user = kUser;
        smtp.password = kPassword;
        smtp.caFile = (folder_->path() / "ca.pem").string();
        smtp.connectTimeout = std::chrono::milliseconds(5000);
        // The limit for the whole session. The failure test lowers it to two seconds, because its
        // silent relay uses the time up.
        smtp.totalTimeout = std::chrono::milliseconds(10000);
        return smtp;
    }
    static MailMessage request() {
        // The fields are filled by position: sender, recipient, subject, body. The body has bare
        // line feeds and no final one; the delivery test relies on both to see the line ends
        // converted and the last line closed.
        return {"player@example.org", "payouts@example.com", "Request BitCoin",
                "Contact Address : player@example.org \nBitCoin Account Address : 1BoatSLRHtKNngkdXEeobR76b53LETtpyT \n"
                "Coins : 1.0000000116860974e-07"};
    }
    // Looks for the password the relays accept. A case that logs in with another password has to
    // search for that one as well.
    static void expectNoSecret(const SmtpOutcome& outcome) {
        EXPECT_EQ(outcome.error.find(kPassword), std::string::npos) << outcome.error;
    }
};

TEST_F(SmtpRelay, DeliversTheMailAfterStartTlsAndLogin) {
    const SmtpOutcome outcome = sendMail(settings("good"), request());
    ASSERT_TRUE(outcome.ok()) << outcome.error;
    // The whole log is compared, so a second login, an extra recipient or a repeated mail would
    // fail here too.
    EXPECT_EQ(events(), "good AUTH accepted\ngood MAIL player@example.org\ngood RCPT payouts@example.com\ngood DATA\n");
    EXPECT_EQ(lastReceived("good", ".envelope"), "player@example.org\npayouts@example.com");
    const std::string mail = lastReceived("good", ".eml");
    const std::size_t split = mail.find("\r\n\r\n");
    ASSERT_NE(split, std::string::npos);
    // Two bytes past the split keep the line end of the last header, so the searches below can ask
    // for "\r\n" after a header wherever it stands.
    const std::string headers = mail.substr(0, split + 2);
    EXPECT_NE(headers.find("From: <player@example.org>\r\n"), std::string::npos);
    EXPECT_NE(headers.find("To: <payouts@example.com>\r\n"), std::string::npos);
    EXPECT_NE(headers.find("Subject: Request BitCoin\r\n"), std::string::npos);
    EXPECT_NE(headers.find("\r\nDate: "), std::string::npos);
    EXPECT_NE(headers.find("\r\nMessage-ID: <"), std::string::npos);
    EXPECT_NE(headers.find("@example.org>\r\n"), std::string::npos);
    EXPECT_NE(headers.find("MIME-Version: 1.0\r\n"), std::string::npos);
    EXPECT_NE(headers.find("Content-Type: text/plain; charset=UTF-8\r\n"), std::string::npos);
    // Four bytes past the split skip the blank line. Each "\n" of the body arrives as "\r\n", the
    // spaces before the line ends stay, and the last line gains a line end.
    EXPECT_EQ(
        mail.substr(split + 4),
        "Contact Address : player@example.org \r\nBitCoin Account Address : 1BoatSLRHtKNngkdXEeobR76b53LETtpyT \r\n"
        "Coins : 1.0000000116860974e-07\r\n");
}

TEST_F(SmtpRelay, ABodyLineOfOneDotArrivesAsItWasWritten) {
    MailMessage message = request();
    // In SMTP a line of a single dot ends the mail. Unless the client doubles that dot on the
    // wire, the relay would take "first" as the whole body and read "last" as a command.
    message.body = "first\n.\nlast";
    const SmtpOutcome outcome = sendMail(settings("good"), message);
    ASSERT_TRUE(outcome.ok()) << outcome.error;
    const std::string mail = lastReceived("good", ".eml");
    EXPECT_EQ(mail.substr(mail.find("\r\n\r\n") + 4), "first\r\n.\r\nlast\r\n");
}

TEST_F(SmtpRelay, CheckLogsInAndSendsNothing) {
    // The log ends after the login: a MAIL or RCPT line would mean that the check had begun a
    // mail.
    const SmtpOutcome outcome = checkRelay(settings("good"));
    EXPECT_TRUE(outcome.ok()) << outcome.error;
    EXPECT_EQ(events(), "good AUTH accepted\n");
}

// One row of the failure table. A null caFile or password keeps the value from settings().
struct RelayFailure {
    const char* what;
    const char* relay;
    /// Replaces the trusted CA when set.
    const char* caFile;
    const char* password;
    // Compared with outcome.reached, the step the session had come to when it failed.
    SmtpStep step;
    /// The relay's log afterwards: what reached it.
    const char* events;
    /// The whole mail went out, so the relay may hold it.
    bool unconfirmed = false;
};

class SmtpRelayFails : public SmtpRelay, public ::testing::WithParamInterface<RelayFailure> {};

TEST_P(SmtpRelayFails, WithoutAMailAndWithoutThePassword) {
    SmtpSettings smtp = settings(GetParam().relay);
    if (GetParam().caFile != nullptr) smtp.caFile = (folder_->path() / GetParam().caFile).string();
    if (GetParam().password != nullptr) smtp.password = GetParam().password;
    // Must leave the good cases time to reach their failing step, and is what ends the session
    // with the relay that never answers.
    smtp.totalTimeout = std::chrono::milliseconds(2000);
    const SmtpOutcome outcome = sendMail(smtp, request());
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.reached, GetParam().step) << outcome.error;
    EXPECT_EQ(outcome.unconfirmed, GetParam().unconfirmed);
    // rfind with position 0 can match at the very start alone, so this asks whether the message
    // begins with host and port.
    EXPECT_EQ(outcome.error.rfind("localhost:" + std::to_string(smtp.port) + ": ", 0), 0u) << outcome.error;
    EXPECT_EQ(events(), GetParam().events);
    expectNoSecret(outcome);
    // For the WrongPassword row this is the rejected password, which expectNoSecret does not look
    // for.
    EXPECT_EQ(outcome.error.find(smtp.password), std::string::npos) << outcome.error;
}

// The first field becomes part of the test's name, so it has to be unique and made of letters and
// digits. Two rows end at Send: the dropped one after the whole mail went out, so it is
// unconfirmed, and the silent one with an empty log and nothing in doubt.
INSTANTIATE_TEST_SUITE_P(
    Relays, SmtpRelayFails,
    ::testing::Values(
        RelayFailure{"CertificateForAnotherHost", "wrongname", nullptr, nullptr, SmtpStep::Verify, ""},
        RelayFailure{"UntrustedCa", "good", "other-ca.pem", nullptr, SmtpStep::Verify, ""},
        RelayFailure{"NoStartTls", "plain", nullptr, nullptr, SmtpStep::StartTls, ""},
        RelayFailure{"WrongPassword", "good", nullptr, "not-the-password", SmtpStep::Login, "good AUTH refused\n"},
        RelayFailure{"DroppedDuringTheMail", "drop", nullptr, nullptr, SmtpStep::Send,
                     "drop AUTH accepted\ndrop MAIL player@example.org\ndrop RCPT payouts@example.com\ndrop DROP\n",
                     true},
        RelayFailure{"NeverAnswers", "silent", nullptr, nullptr, SmtpStep::Send, ""}),
    [](const ::testing::TestParamInfo<RelayFailure>& param) { return std::string(param.param.what); });

TEST_F(SmtpRelay, RefusesAnInjectedSenderBeforeConnecting) {
    MailMessage message = request();
    // The sender closes its own angle bracket and carries a line break; put into the MAIL command
    // as it stands, it would add a second command with another recipient.
    message.from = "player@example.org>\r\nRCPT TO:<everyone@example.com";
    const SmtpOutcome outcome = sendMail(settings("good"), message);
    EXPECT_EQ(outcome.reached, SmtpStep::Settings);
    EXPECT_EQ(outcome.error, "sender: the address holds a character not allowed in it");
    EXPECT_EQ(events(), "");
}

TEST_F(SmtpRelay, RefusesMissingSettingsBeforeConnecting) {
    SmtpSettings smtp = settings("good");
    smtp.password.clear();
    const SmtpOutcome outcome = sendMail(smtp, request());
    EXPECT_EQ(outcome.reached, SmtpStep::Settings);
    // The message names the setting and has no host and port in front, unlike the errors of a
    // session that was started.
    EXPECT_EQ(outcome.error, "CashOutSenderPassword is not set");
    EXPECT_EQ(events(), "");
}

// The first line lacks its relay name because delivered() puts it in front; the other lines carry
// a placeholder.
constexpr const char* kDelivered =
    "AUTH accepted\n{0} MAIL player@example.org\n{0} RCPT payouts@example.com\n{0} DATA\n";

std::string delivered(const std::string& relay) {
    std::string text = relay + " " + kDelivered;
    // Replaces one placeholder of three characters per turn, so "good" gives "good AUTH accepted",
    // "good MAIL ..." and so on. A relay name that itself held "{0}" would keep this loop running
    // for good.
    for (std::size_t at; (at = text.find("{0}")) != std::string::npos;) text.replace(at, 3, relay);
    return text;
}

/// Waits (at most 1 s) for the relay to log `text`: it logs on its own thread.
void waitForEvent(const std::string& text, const std::function<std::string()>& events) {
    // 200 waits of 5 ms make the second. Running out of time is not reported here, so the caller
    // has to compare the log afterwards.
    for (int i = 0; i < 200 && events().find(text) == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

/// Runs dispatchOutcomes as the frame loop would until `done`, at most 10 s.
bool dispatchUntil(MailService& service, const std::function<bool()>& done) {
    // 2000 waits of 5 ms make the ten seconds. The condition is tested before each dispatch, so
    // nothing more is dispatched once it holds.
    for (int i = 0; i < 2000 && !done(); ++i) {
        service.dispatchOutcomes();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked once more, because the last dispatch may have been the one that met the condition.
    return done();
}

TEST_F(SmtpRelay, ServiceSendsOneMailAtATimeAndHandsTheOutcomeToTheFrameLoop) {
    MailService service;
    std::optional<SmtpOutcome> outcome;
    const auto keep = [&](const SmtpOutcome& known) { outcome = known; };
    ASSERT_TRUE(service.send(settings("good"), request(), keep));
    EXPECT_TRUE(service.busy());
    // Refused while the first mail is under way. The log compared at the end holds one delivery,
    // so the refused mail was not queued either.
    EXPECT_FALSE(service.send(settings("good"), request(), keep));
    ASSERT_TRUE(dispatchUntil(service, [&] { return outcome.has_value(); }));
    EXPECT_TRUE(outcome->ok()) << outcome->error;
    EXPECT_FALSE(service.busy());
    EXPECT_EQ(events(), delivered("good"));
}

TEST_F(SmtpRelay, TheOutcomeComesBeforeTheRelayAnswersQuitAndTheWaitForQuitIsBounded) {
    SmtpSettings smtp = settings("holdquit");
    smtp.replyTimeout = std::chrono::seconds(1);
    // The session's thread sets both flags while this thread reads them, hence atomic. The outcome
    // itself is a plain object: it is written before handedOver is set and read after the join.
    std::atomic<bool> handedOver = false;
    std::atomic<bool> returned = false;
    SmtpOutcome outcome;
    const auto started = std::chrono::steady_clock::now();
    // sendMail returns when the session is over, QUIT included, so it needs a thread of its own
    // for the test to look in between.
    std::thread session([&] {
        sendMail(smtp, request(), [&](const SmtpOutcome& known) {
            outcome = known;
            handedOver = true;
        });
        returned = true;
    });
    while (!handedOver) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_FALSE(returned) << "the session is still waiting for the relay's answer to QUIT";
    session.join();
    EXPECT_TRUE(outcome.ok()) << outcome.error;
    waitForEvent("QUIT cut", events);
    EXPECT_EQ(events(), delivered("holdquit") + "holdquit QUIT held\nholdquit QUIT cut\n");
    // curl alone would wait 120 s for the answer; the relay never gives it.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
}

TEST_F(SmtpRelay, TheServiceGoingCutsASessionThatOnlyWaitsForQuitAtOnce) {
    SmtpSettings smtp = settings("holdquit");
    // Ten minutes, so the wait for QUIT cannot simply run out during the test; the session has to
    // be cut by the service's destructor.
    smtp.replyTimeout = std::chrono::seconds(600);
    auto service = std::make_unique<MailService>();
    std::optional<SmtpOutcome> outcome;
    ASSERT_TRUE(service->send(smtp, request(), [&](const SmtpOutcome& known) { outcome = known; }));
    ASSERT_TRUE(dispatchUntil(*service, [&] { return outcome.has_value(); }));
    EXPECT_TRUE(outcome->ok()) << outcome->error;
    // The outcome comes before QUIT is answered, so the test waits for the relay to hold QUIT.
    // Otherwise the service could be destroyed at an earlier point of the session.
    ASSERT_TRUE(dispatchUntil(*service, [&] { return events().find("QUIT held") != std::string::npos; }));
    EXPECT_EQ(service->openSessions(), 1u) << "the session is only closing, and the next send may start";
    const auto started = std::chrono::steady_clock::now();
    service.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - started, MailService::kExitWait)
        << "the outcome was known: nothing to wait for";
    waitForEvent("QUIT cut", events);
    EXPECT_EQ(events(), delivered("holdquit") + "holdquit QUIT held\nholdquit QUIT cut\n");
}

TEST_F(SmtpRelay, TheFrameLoopIsAskedBeforeTheDataGoesAndMayHoldItBack) {
    for (const bool letGo : {true, false}) {
        // SetUp clears the log once per test; without this the second pass would still find the
        // DATA line of the first.
        std::filesystem::remove(folder_->path() / "events.log");
        MailService service;
        std::optional<SmtpOutcome> outcome;
        int asked = 0;
        ASSERT_TRUE(service.send(
            settings("good"), request(), [&](const SmtpOutcome& known) { outcome = known; },
            [&] {
                ++asked;
                // The relay has taken sender and recipient, and not one byte of the data.
                EXPECT_EQ(events(),
                          "good AUTH accepted\ngood MAIL player@example.org\ngood RCPT payouts@example.com\n");
                // With true the mail is delivered. With false the outcome is not ok but held back,
                // and it is not unconfirmed, since no data left the client.
                return letGo;
            }));
        ASSERT_TRUE(dispatchUntil(service, [&] { return outcome.has_value(); }));
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(outcome->ok(), letGo) << outcome->error;
        EXPECT_EQ(outcome->heldBack, !letGo);
        EXPECT_FALSE(outcome->unconfirmed);
        EXPECT_EQ(events().find("DATA") != std::string::npos, letGo) << events();
    }
}

TEST_F(SmtpRelay, DestroyingTheServiceWhileASendHasNoOutcomeReturnsWithinItsExitWait) {
    // A relay that never greets, and one that waits for the data that the frame loop never lets go.
    for (const char* relay : {"silent", "good"}) {
        std::filesystem::remove(folder_->path() / "events.log");
        auto service = std::make_unique<MailService>();
        bool handled = false;
        ASSERT_TRUE(service->send(
            settings(relay), request(), [&](const SmtpOutcome&) { handled = true; }, [] { return true; }));
        // Brings the session to the point where it asks for leave to send the data. The silent
        // relay logs nothing to wait for.
        if (std::string(relay) == "good") waitForEvent("RCPT", events);
        const auto started = std::chrono::steady_clock::now();
        // Nothing has called dispatchOutcomes, so the callback that would return true was never
        // asked and the handler must not have run.
        service.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - started, MailService::kExitWait) << relay;
        EXPECT_FALSE(handled);
        EXPECT_EQ(events().find("DATA"), std::string::npos) << events();
    }
}

TEST_F(SmtpRelay, TheMessageIdAndTheRequestIdGoOutAsGiven) {
    MailMessage message = request();
    // Given without angle brackets, which the client adds in the header.
    message.messageId = "cashout-00C0FFEE@example.org";
    ASSERT_TRUE(sendMail(settings("good"), message).ok());
    EXPECT_NE(lastReceived("good", ".eml").find("\r\nMessage-ID: <cashout-00C0FFEE@example.org>\r\n"),
              std::string::npos);
    // This id would close its bracket and start a Bcc header of its own, so it has to be refused
    // instead of written.
    message.messageId = "a>\r\nBcc: <x@example.net";
    EXPECT_EQ(sendMail(settings("good"), message).error, "Message-ID: holds a character not allowed in it");
}

}  // namespace
}  // namespace orchard::platform::mail
