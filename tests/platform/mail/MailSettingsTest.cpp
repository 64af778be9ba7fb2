// The mail settings: read like every other setting, and a password file that
// other users can read refused with the fix in the message.

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../TempFolder.h"
#include "platform/mail/MailAvailability.h"
#include "platform/mail/MailSettings.h"
#include "platform/mail/PasswordGuard.h"

namespace orchard::platform::mail {
namespace {

// Loads mail settings from small files and from lookup functions passed in place of the process
// environment, so variables set on the machine cannot change a result. Settings::load combines
// file and lookup under the keys of mailSettingKeys, and mailSettingsFrom turns the outcome into
// typed fields. The later tests cover the password's protection: refuseReadablePasswordFile judges
// a file by its content and mode, and guardLoadedPassword changes the process itself, so it is
// tried in a child.
std::optional<std::string> noEnvironment(const std::string&) { return std::nullopt; }

TEST(MailSettings, ReadsEachKeyAndTakesThePasswordFromTheEnvironment) {
    test::TempFolder folder;
    const auto file = folder.path() / "settings.conf";
    test::writeFile(
        file,
        "CashOutSmtpHost = relay.example.com\nCashOutSmtpPort = 2525\nCashOutSenderAddress = relay@example.com\n"
        "CashOutRecipientAddress = payouts@example.com\nCashOutCaFile = /etc/ca.pem\nContactAddress = "
        "help@example.com\n");
    const auto environment = [](const std::string& name) -> std::optional<std::string> {
        // The variable's name is the setting's key with "ORCHARD_" in front. The file above has no
        // password line, so the value can come only from here.
        if (name == "ORCHARD_CashOutSenderPassword") return "from-env";
        return std::nullopt;
    };
    const auto keys = mailSettingKeys();
    const MailSettings mail = mailSettingsFrom(Settings::load(file, true, keys, environment));
    EXPECT_EQ(mail.smtp.host, "relay.example.com");
    EXPECT_EQ(mail.smtp.port, 2525);
    // The sender address is also the user name for the SMTP login.
    EXPECT_EQ(mail.smtp.user, "relay@example.com");
    EXPECT_EQ(mail.smtp.password, "from-env");
    EXPECT_EQ(mail.smtp.caFile, "/etc/ca.pem");
    EXPECT_EQ(mail.recipient, "payouts@example.com");
    EXPECT_EQ(mail.contact, "help@example.com");
}

TEST(MailSettings, DefaultsToPort587AndNothingElse) {
    const auto keys = mailSettingKeys();
    // The file does not exist and the second argument is false, so the load must give the defaults
    // instead of failing.
    const MailSettings mail =
        mailSettingsFrom(Settings::load("/nonexistent/settings.conf", false, keys, noEnvironment));
    EXPECT_EQ(mail.smtp.port, 587);
    EXPECT_EQ(mail.smtp.host, "");
    EXPECT_EQ(mail.smtp.password, "");
    EXPECT_EQ(mail.recipient, "");
}

/// The mail settings read from a settings file holding `text`.
Settings loadText(const std::string& text, const EnvironmentLookup& environment = noEnvironment) {
    // The folder object ends with this call, so the returned Settings must not need the file
    // again.
    test::TempFolder folder;
    const auto file = folder.path() / "settings.conf";
    test::writeFile(file, text);
    const auto keys = mailSettingKeys();
    return Settings::load(file, true, keys, environment);
}

TEST(MailSettings, ProblemLinesNeverHoldThePassword) {
    // The three lines are an empty password, a key whose first letter is in the wrong case, and
    // port 0. The second matters most: its key is not a known one, and the report about it must
    // still not quote the value.
    const Settings settings =
        loadText("CashOutSenderPassword =\ncashoutSenderPassword = hunter2-secret\nCashOutSmtpPort = 0\n");
    ASSERT_EQ(settings.problems().size(), 3u);
    for (const std::string& line : settings.problems()) EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
}

TEST(MailSettings, ContactAddressIsCheckedAsAnAddressFromTheFileAndTheEnvironment) {
    const Settings fromFile = loadText("ContactAddress = help@example.com?cc=thief@example.net\n");
    // A refused value is dropped, so the key reads as if it had not been set.
    EXPECT_EQ(fromFile.value("ContactAddress"), std::nullopt);
    ASSERT_EQ(fromFile.problems().size(), 1u);
    // The 1 is the line number within the settings file.
    EXPECT_NE(fromFile.problems()[0].find(":1: ContactAddress must be"), std::string::npos);
    // Besides a missing '@' and a blank, these hold '&', '#', ',' and '%', which have a meaning of
    // their own in a mailto URL or an address list.
    for (const char* bad : {"thief@example.net&body=x", "no-at-sign", "a b@example.com", "a@example.com#x",
                            "a@example.com,b@example.net", "a%40b@example.com"}) {
        const auto environment = [bad](const std::string& name) -> std::optional<std::string> {
            if (name == "ORCHARD_ContactAddress") return bad;
            return std::nullopt;
        };
        // The environment gets the same check as the file, and a refused address leaves the
        // contact empty.
        EXPECT_EQ(mailSettingsFrom(loadText("", environment)).contact, "") << bad;
    }
    EXPECT_EQ(contactAddressProblem("help@example.com"), std::nullopt);
}

struct FileCase {
    const char* what;
    const char* content;
    mode_t mode;
    bool refused;
};

class PasswordFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(PasswordFile, IsRefusedWhenOthersCanReadIt) {
    test::TempFolder folder;
    const auto file = folder.path() / "settings.conf";
    test::writeFile(file, GetParam().content);
    // The mode of a newly created file depends on the umask, whereas chmod sets exactly these
    // bits.
    ASSERT_EQ(chmod(file.c_str(), GetParam().mode), 0);
    if (!GetParam().refused) {
        EXPECT_NO_THROW(refuseReadablePasswordFile(file));
        return;
    }
    // Caught by hand instead of with EXPECT_THROW because the message is checked too. FAIL reports
    // the case in which nothing is thrown.
    try {
        refuseReadablePasswordFile(file);
        FAIL() << "not refused";
    } catch (const SettingsFileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  file.string() +
                      ": holds CashOutSenderPassword but other users can read it; run chmod 600 on it, or "
                      "give the password as ORCHARD_CashOutSenderPassword");
    }
}

// A refusal needs both a password line and read permission for the group or for others: 0640 is
// enough, 0600 is not. Blanks or a carriage return before the key do not hide it, while a line
// that begins with '#' does not count.
INSTANTIATE_TEST_SUITE_P(
    Modes, PasswordFile,
    ::testing::Values(FileCase{"WorldReadable", "CashOutSenderPassword = pw\n", 0644, true},
                      FileCase{"GroupReadable", "  CashOutSenderPassword=pw\n", 0640, true},
                      FileCase{"LeadingCarriageReturn", "\rCashOutSenderPassword = pw\n", 0644, true},
                      FileCase{"OwnerOnly", "CashOutSenderPassword = pw\n", 0600, false},
                      FileCase{"NoPassword", "CashOutSmtpHost = relay\n", 0644, false},
                      FileCase{"PasswordInAComment", "# CashOutSenderPassword = pw\n", 0644, false}),
    [](const ::testing::TestParamInfo<FileCase>& param) { return std::string(param.param.what); });

/// In a child process, so that this one stays dumpable: the status is 0 when
/// the child, after guardLoadedPassword, would not dump core.
int dumpableAfterGuard(const std::string& password) {
    // The limits set in the child end with it. An unprivileged process could not raise its hard
    // core limit again once it is 0.
    const pid_t child = fork();
    if (child == 0) {
        MailSettings settings;
        settings.smtp.password = password;
        guardLoadedPassword(settings);
        rlimit core{};
        getrlimit(RLIMIT_CORE, &core);
        // _exit skips the exit handlers and buffered output that the child copied from the test
        // process. The hard limit is checked as well as the soft one, since a soft limit alone
        // could be raised again.
        _exit(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0 && core.rlim_cur == 0 && core.rlim_max == 0 ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    // A child ended by a signal gives -1, which matches neither of the expected values.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PasswordGuard, NoCoreDumpWhileAPasswordIsLoaded) {
    EXPECT_EQ(dumpableAfterGuard("pw"), 0);
    // The 1 relies on the test process being dumpable or having a core limit above 0 before the
    // fork.
    EXPECT_EQ(dumpableAfterGuard(""), 1) << "without a password the process is left as it was";
}

// The function returns the reason why mail cannot be sent, so no value means that it can.
TEST(MailAvailability, TheDesktopBuildCanSendMail) { EXPECT_EQ(platform::mail::mailUnavailable(), std::nullopt); }

}  // namespace
}  // namespace orchard::platform::mail
