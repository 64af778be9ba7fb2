/*
 * Turns the game's settings into mail settings and guards the file they come from. mailSettingKeys
 * pairs each key with a check and the wording of what it expects; mailSettingsFrom copies the
 * values that are present without running those checks itself. refuseReadablePasswordFile works on
 * the file directly and throws when it holds a password line that other users can read.
 */
#include "platform/mail/MailSettings.h"

#include <charconv>

namespace orchard::platform::mail {
namespace {

bool isPort(std::string_view value) {
    int port = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), port);
    // The parse must use up the whole value, so "587x" is refused even though 587 was read;
    // "70000" parses but falls outside the range.
    return !value.empty() && error == std::errc() && end == value.data() + value.size() && port >= 1 && port <= 65535;
}

bool holdsPasswordLine(const std::filesystem::path& file) {
    const std::optional<std::string> text = readSettingsText(file);
    bool holds = false;
    if (text) {
        // Only a line with an equals sign counts, whatever its value. A file that cannot be read
        // counts as holding no password.
        forEachSettingsLine(*text, [&](const SettingsLine& line) {
            holds = holds || (line.hasEquals && line.key == "CashOutSenderPassword");
        });
    }
    return holds;
}

}  // namespace

std::optional<std::string> contactAddressProblem(std::string_view address) {
    if (auto problem = addressProblem(address)) return problem;
    if (address.find_first_of("?&#%,") != std::string_view::npos)
        return "the address holds a character not allowed in a mailto link";
    return std::nullopt;
}

std::vector<SettingKey> mailSettingKeys() {
    const auto notEmpty = [](std::string_view value) { return !value.empty(); };
    return {
        {"CashOutSmtpHost", "a host name", notEmpty},
        {"CashOutSmtpPort", "a port from 1 to 65535", isPort},
        {"CashOutSenderAddress", "a mailbox address", notEmpty},
        {"CashOutSenderPassword", "text", notEmpty},
        {"CashOutRecipientAddress", "a mailbox address", notEmpty},
        {"CashOutCaFile", "the path of a CA bundle", notEmpty},
        {"ContactAddress", "a mailbox address without ? & # % or ,",
         [](std::string_view value) { return !contactAddressProblem(value); }},
    };
}

MailSettings mailSettingsFrom(const Settings& settings) {
    MailSettings mail;
    if (auto value = settings.value("CashOutSmtpHost")) mail.smtp.host = *value;
    // from_chars leaves the port untouched when it finds no number that fits, so the default
    // survives in that case as it does when the key is absent.
    if (auto value = settings.value("CashOutSmtpPort"))
        std::from_chars(value->data(), value->data() + value->size(), mail.smtp.port);
    if (auto value = settings.value("CashOutSenderAddress")) mail.smtp.user = *value;
    if (auto value = settings.value("CashOutSenderPassword")) mail.smtp.password = *value;
    if (auto value = settings.value("CashOutCaFile")) mail.smtp.caFile = *value;
    if (auto value = settings.value("CashOutRecipientAddress")) mail.recipient = *value;
    if (auto value = settings.value("ContactAddress")) mail.contact = *value;
    return mail;
}

void refuseReadablePasswordFile(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    // A missing file, or one that is not a regular file, is let through without an error.
    if (error || !std::filesystem::is_regular_file(status)) return;
    using std::filesystem::perms;
    const perms shared = perms::group_read | perms::others_read;
    // Either read bit is enough to go on: mode 640 has group read set, while 600 has neither and
    // returns here. The file's text is read only after this test.
    if ((status.permissions() & shared) == perms::none) return;
    if (!holdsPasswordLine(file)) return;
    throw SettingsFileError(file.string() +
                            ": holds CashOutSenderPassword but other users can read it; run chmod 600 on it, or give "
                            "the password as ORCHARD_CashOutSenderPassword");
}

}  // namespace orchard::platform::mail
