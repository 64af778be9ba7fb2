#pragma once
// The cash-out mail settings, read from the game's settings (docs/settings.md).
// None has a built-in value; the password is best given by the environment.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/mail/SmtpClient.h"
#include "platform/settings/Settings.h"

namespace orchard::platform::mail {

/// CashOutSmtpHost, CashOutSmtpPort, CashOutSenderAddress,
/// CashOutSenderPassword, CashOutRecipientAddress, CashOutCaFile, ContactAddress.
std::vector<SettingKey> mailSettingKeys();

struct MailSettings {
    SmtpSettings smtp;
    /// The mailbox that receives cash-out requests.
    std::string recipient;
    /// The mailbox the contact link addresses.
    std::string contact;
};

/// Why `address` cannot be the contact link's mailbox: what addressProblem
/// says, or a character that would change the link it goes into ('?', '&',
/// '#', '%', ',', which add fields, recipients or escapes to a mailto URL).
/// None when it is usable.
std::optional<std::string> contactAddressProblem(std::string_view address);

/// The settings' values over the defaults (port 587, nothing else set).
MailSettings mailSettingsFrom(const Settings& settings);

/// Refuses a settings file that holds CashOutSenderPassword and can be read
/// by group or others: a shared password file is a leaked password.
/// @throws SettingsFileError naming the file and the fix (chmod 600).
void refuseReadablePasswordFile(const std::filesystem::path& file);

}  // namespace orchard::platform::mail
