// The mail settings: read like every other setting, and a password file that
// other users can read refused with the fix in the message.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "../TempFolder.h"
#include "platform/mail/MailAvailability.h"
#include "platform/mail/MailSettings.h"

namespace orchard::platform::mail {
namespace {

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
        if (name == "ORCHARD_CashOutSenderPassword") return "from-env";
        return std::nullopt;
    };
    const auto keys = mailSettingKeys();
    const MailSettings mail = mailSettingsFrom(Settings::load(file, true, keys, environment));
    EXPECT_EQ(mail.smtp.host, "relay.example.com");
    EXPECT_EQ(mail.smtp.port, 2525);
    EXPECT_EQ(mail.smtp.user, "relay@example.com");
    EXPECT_EQ(mail.smtp.password, "from-env");
    EXPECT_EQ(mail.smtp.caFile, "/etc/ca.pem");
    EXPECT_EQ(mail.recipient, "payouts@example.com");
    EXPECT_EQ(mail.contact, "help@example.com");
}

TEST(MailSettings, DefaultsToPort587AndNothingElse) {
    const auto keys = mailSettingKeys();
    const MailSettings mail =
        mailSettingsFrom(Settings::load("/nonexistent/settings.conf", false, keys, noEnvironment));
    EXPECT_EQ(mail.smtp.port, 587);
    EXPECT_EQ(mail.smtp.host, "");
    EXPECT_EQ(mail.smtp.password, "");
    EXPECT_EQ(mail.recipient, "");
}

TEST(MailSettings, ProblemLinesNeverHoldThePassword) {
    test::TempFolder folder;
    const auto file = folder.path() / "settings.conf";
    test::writeFile(file, "CashOutSenderPassword =\ncashoutSenderPassword = hunter2-secret\nCashOutSmtpPort = 0\n");
    const auto keys = mailSettingKeys();
    const Settings settings = Settings::load(file, true, keys, noEnvironment);
    ASSERT_EQ(settings.problems().size(), 3u);
    for (const std::string& line : settings.problems()) EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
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
    ASSERT_EQ(chmod(file.c_str(), GetParam().mode), 0);
    if (!GetParam().refused) {
        EXPECT_NO_THROW(refuseReadablePasswordFile(file));
        return;
    }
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

INSTANTIATE_TEST_SUITE_P(Modes, PasswordFile,
                         ::testing::Values(FileCase{"WorldReadable", "CashOutSenderPassword = pw\n", 0644, true},
                                           FileCase{"GroupReadable", "  CashOutSenderPassword=pw\n", 0640, true},
                                           FileCase{"OwnerOnly", "CashOutSenderPassword = pw\n", 0600, false},
                                           FileCase{"NoPassword", "CashOutSmtpHost = relay\n", 0644, false},
                                           FileCase{"PasswordInAComment", "# CashOutSenderPassword = pw\n", 0644,
                                                    false}),
                         [](const ::testing::TestParamInfo<FileCase>& param) { return std::string(param.param.what); });

TEST(MailAvailability, TheDesktopBuildCanSendMail) { EXPECT_EQ(platform::mail::mailUnavailable(), std::nullopt); }

}  // namespace
}  // namespace orchard::platform::mail
