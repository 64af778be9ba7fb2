// orchard-mail against real relays on loopback: one exit code per failing
// step, the form's own mail for send-request, and never the password in what
// it writes.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <chrono>
#include <sstream>

#include "../../platform/mail/RelaysTest.h"
#include "../../platform/TempFolder.h"
#include "MailTool.h"

namespace orchard::tools::mail {
namespace {

namespace relays = platform::test;

// The base fixture supplies the relays, their event log and the folder. Each call of run()
// rewrites settings.conf and clears both streams, so a test sees the output of its latest run
// alone.
class MailTool : public relays::RelaysTest {
protected:
    /// Writes a settings file for `relay` (owner-only) and runs the tool with the password from the environment.
    int run(const std::string& relay, std::vector<std::string> arguments,
            const std::string& password = relays::kPassword, const std::string& ca = "ca.pem") {
        const auto file = folder_->path() / "settings.conf";
        platform::test::writeFile(
            file, "CashOutSmtpHost = localhost\nCashOutSmtpPort = " + std::to_string(relays_->port(relay)) +
                      "\nCashOutSenderAddress = " + relays::kUser +
                      "\nCashOutRecipientAddress = payouts@example.com\nCashOutCaFile = " +
                      (folder_->path() / ca).string() + "\n");
        // The options go in front, so a test's own list starts with the command.
        arguments.insert(arguments.begin(), {"--settings", file.string()});
        // Answers for one name and reports every other as unset, which keeps the real process
        // environment out of these runs. An empty password also counts as unset; the NoPassword
        // case depends on that.
        const auto environment = [password](const std::string& name) -> std::optional<std::string> {
            if (name == "ORCHARD_CashOutSenderPassword" && !password.empty()) return password;
            return std::nullopt;
        };
        out_.str("");
        err_.str("");
        const int code = runMailTool(arguments, environment, out_, err_);
        // Searching for an empty string succeeds at position 0, so without this guard a run with
        // no password would look like a leak.
        if (!password.empty()) {
            EXPECT_EQ(out_.str().find(password), std::string::npos);
            EXPECT_EQ(err_.str().find(password), std::string::npos) << err_.str();
        }
        return code;
    }
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(MailTool, CheckLogsInAndSendsNothing) {
    EXPECT_EQ(run("good", {"check"}), kOk) << err_.str();
    EXPECT_EQ(out_.str(), "relay ok: STARTTLS, certificate and login\n");
    // The whole log is compared, so a MAIL, RCPT or DATA event after the login would fail the
    // test.
    EXPECT_EQ(events(), "good AUTH accepted\n");
}

// One broken setup and its expected result. `what` becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores; `step` is how the error text must begin.
struct StepCase {
    const char* what;
    const char* relay;
    const char* password;
    const char* ca;
    int code;
    const char* step;
};

class MailToolCheckFails : public MailTool, public ::testing::WithParamInterface<StepCase> {};

TEST_P(MailToolCheckFails, WithTheStepsExitCode) {
    EXPECT_EQ(run(GetParam().relay, {"check"}, GetParam().password, GetParam().ca), GetParam().code) << err_.str();
    // With a start position of 0, rfind can match nowhere but at the front, which makes this a
    // prefix test.
    EXPECT_EQ(err_.str().rfind(GetParam().step, 0), 0u) << err_.str();
}

// Each row departs in one respect from the setup that passes the check (relay good, right
// password, ca.pem), so the exit code can be pinned on that step. An unknown authority and a wrong
// host name share kVerify, as both fail on the certificate.
INSTANTIATE_TEST_SUITE_P(
    Steps, MailToolCheckFails,
    ::testing::Values(
        StepCase{"NoStartTls", "plain", relays::kPassword, "ca.pem", kStartTls, "STARTTLS failed: "},
        StepCase{"UntrustedCa", "good", relays::kPassword, "other-ca.pem", kVerify, "certificate failed: "},
        StepCase{"WrongHostName", "wrongname", relays::kPassword, "ca.pem", kVerify, "certificate failed: "},
        StepCase{"WrongPassword", "good", "wrong-password", "ca.pem", kLogin, "login failed: "},
        StepCase{"NoPassword", "good", "", "ca.pem", kSettings, "settings failed: CashOutSenderPassword is not set"}),
    [](const ::testing::TestParamInfo<StepCase>& param) { return std::string(param.param.what); });

TEST_F(MailTool, SendRequestSendsTheFormsMail) {
    EXPECT_EQ(run("good", {"send-request", "--email", "player@example.org", "--coins", "100000", "--account",
                           "me@pay.example", "--paypal"}),
              kOk)
        << err_.str();
    // The envelope sender is the address given with --email, while the recipient comes from the
    // settings file.
    EXPECT_EQ(events(), "good AUTH accepted\ngood MAIL player@example.org\ngood RCPT payouts@example.com\ngood DATA\n");
    const std::string mail = lastReceived("good", ".eml");
    EXPECT_NE(mail.find("Subject: Request PayPal\r\n"), std::string::npos);
    // The first blank line ends the headers; adding 4 skips its two CRLF pairs.
    const std::string body = mail.substr(mail.find("\r\n\r\n") + 4);
    // All text before the id is compared exactly. 100000 coins appear as 1e-07, a factor of 1e-12,
    // with the digits a float shows once widened to double, so a change of precision or formatting
    // fails here.
    EXPECT_EQ(body.substr(0, body.find("Request ID : ")),
              "Contact Address : player@example.org \r\nPayPal Account Address : me@pay.example \r\nCoins : "
              "1.0000000116860974e-07 \r\n");
    // The request id, eight hex digits, also names the Message-ID.
    const std::string id = body.substr(body.find("Request ID : ") + 13, 8);
    // The id was cut from this same text, so what this proves is that a line end and nothing else
    // follows its eight characters.
    EXPECT_EQ(body.substr(body.find("Request ID : ")), "Request ID : " + id + "\r\n");
    EXPECT_NE(mail.find("\r\nMessage-ID: <cashout-" + id + "@example.org>\r\n"), std::string::npos);
}

TEST_F(MailTool, SendRequestEndsOnceTheRelayHasAnsweredTheMail) {
    // The relay holds its answer to QUIT; the tool's settings wait 10 s for any one answer.
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(run("holdquit", {"send-request", "--email", "player@example.org", "--coins", "100000", "--account", "x"}),
              kOk)
        << err_.str();
    // Five seconds is half of the wait for one answer: a tool that waited for the reply to QUIT
    // would overrun it, while a slow machine still has room.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(out_.str(), "sent\n");
    // Rules out a quick finish that never handed the mail over.
    EXPECT_NE(events().find("holdquit DATA\n"), std::string::npos) << events();
}

TEST_F(MailTool, SendRequestRefusesWhatTheFormRefuses) {
    // The value starts with a dash yet has to be taken as the number for --coins, so the refusal
    // comes from the form and not from argument parsing.
    EXPECT_EQ(run("good", {"send-request", "--email", "player@example.org", "--coins", "-500", "--account", "x"}),
              kFormRefused);
    EXPECT_EQ(err_.str(), "refused: Enter a whole number of coins from 1 up\n");
    EXPECT_EQ(events(), "");
}

TEST_F(MailTool, BadArgumentsShowTheUsage) {
    // In turn: no command, an unknown one, a request lacking its email and account, and an option
    // without its value. The tool is called directly because run() would add valid settings in
    // front.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, {"mail"}, {"send-request", "--coins", "5"}, {"check", "--settings"}}) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(runMailTool(arguments, platform::processEnvironment, out, err), kUsage);
        EXPECT_EQ(err.str().rfind("usage: orchard-mail", 0), 0u);
    }
}

TEST_F(MailTool, AReadablePasswordFileIsRefused) {
    // A leading CR is dropped by the reader, so the check must drop it too.
    for (const std::string prefix : {"", "\r"}) {
        const auto file = folder_->path() / "shared.conf";
        platform::test::writeFile(
            file, "CashOutSmtpHost = localhost\nCashOutSmtpPort = " + std::to_string(relays_->port("good")) + "\n" +
                      prefix + "CashOutSenderPassword = " + relays::kPassword + "\n");
        // Mode 0644 lets group and others read the file. It is set explicitly so that the result
        // does not hang on the umask.
        ASSERT_EQ(chmod(file.c_str(), 0644), 0);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(runMailTool({"--settings", file.string(), "check"}, platform::processEnvironment, out, err),
                  kSettingsFile);
        EXPECT_NE(err.str().find("chmod 600"), std::string::npos);
        EXPECT_EQ(err.str().find(relays::kPassword), std::string::npos);
        // The port belongs to a running relay, so an empty log shows that the refusal came before
        // any login.
        EXPECT_EQ(events(), "") << "the relay was reached";
    }
}

}  // namespace
}  // namespace orchard::tools::mail
