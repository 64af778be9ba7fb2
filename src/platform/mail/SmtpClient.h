#pragma once
// Sends one mail over SMTP: STARTTLS required before anything else is said,
// the relay's certificate checked (chain and host name), login, then the
// mail. Blocks until the relay answers or a timeout passes; the frame loop
// uses it through MailWorker.

#include <chrono>
#include <string>

#include "platform/mail/MailMessage.h"

namespace orchard::platform::mail {

struct SmtpSettings {
    std::string host;
    int port = 587;
    /// Login user (a mailbox address) and password.
    std::string user;
    std::string password;
    /// A CA bundle used in place of the system's, for private relays; empty: the system's.
    std::string caFile;
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds totalTimeout{30000};
};

/// How far a session got. Ordered: each step needs the one before.
enum class SmtpStep { Settings, Connect, StartTls, Verify, Login, Send, Done };

struct SmtpOutcome {
    /// Done when the relay took the mail (or, for `checkRelay`, the login held).
    SmtpStep reached = SmtpStep::Settings;
    /// One line for the log or a toast; never holds the password.
    std::string error;
    bool ok() const { return reached == SmtpStep::Done; }
};

/// Once per process before the first transfer (curl's global set-up).
void prepareSmtp();

/// Why `settings` cannot be used (no host, port out of range, no user or
/// password); none when they can.
std::optional<std::string> settingsProblem(const SmtpSettings& settings);

/// Sends `message`; the message is checked (see messageProblem) before any
/// connection is made.
SmtpOutcome sendMail(const SmtpSettings& settings, const MailMessage& message);

/// Connects, upgrades, verifies, logs in and quits without sending.
SmtpOutcome checkRelay(const SmtpSettings& settings);

}  // namespace orchard::platform::mail
