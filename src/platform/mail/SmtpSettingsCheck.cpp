/*
 * Runs the checks in the order host, port, user, password and returns at the first that fails, so
 * settings with several faults report one message at a time.
 */
#include "platform/mail/SmtpClient.h"

// Shared by the libcurl client and the browser build's stand-in.
namespace orchard::platform::mail {

std::optional<std::string> settingsProblem(const SmtpSettings& settings) {
    if (settings.host.empty()) return "CashOutSmtpHost is not set";
    for (const char c : settings.host) {
        // Where char is signed, bytes from 0x80 up are negative; without the cast they would count
        // as below 0x20 and be refused.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f || c == '/' || c == '@' || c == '?' || c == '#')
            return "CashOutSmtpHost is not a host name";
    }
    if (settings.port < 1 || settings.port > 65535) return "CashOutSmtpPort must be from 1 to 65535";
    if (settings.user.empty()) return "CashOutSenderAddress is not set";
    if (settings.password.empty()) return "CashOutSenderPassword is not set";
    for (const char c : settings.user + settings.password) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "the login holds a control character";
    }
    return std::nullopt;
}

}  // namespace orchard::platform::mail
