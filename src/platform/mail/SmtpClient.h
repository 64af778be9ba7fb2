#pragma once
// Sends one mail over SMTP: STARTTLS required before anything else is said,
// the relay's certificate checked (chain and host name), login, then the
// mail. Blocks until the relay answers or a timeout passes (every reply of
// the relay is waited for at most `replyTimeout`, the QUIT that closes the
// session too); the frame loop uses it through MailService.

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/mail/MailMessage.h"

namespace orchard::platform::mail {

struct SmtpSettings {
    std::string host;
    int port = 587;
    /// Login user (a mailbox address) and password.
    std::string user;
    std::string password;
    /// A CA bundle used in place of the system's (file and folder), for private relays; empty: the system's.
    std::string caFile;
    std::chrono::milliseconds connectTimeout{10000};
    /// Bounds the session up to the relay's answer to the mail.
    std::chrono::milliseconds totalTimeout{30000};
    /// Bounds each wait for one reply of the relay, QUIT's included (whole seconds, at least 1).
    std::chrono::seconds replyTimeout{10};
};

/// How far a session got. Ordered: each step needs the one before.
enum class SmtpStep { Settings, Connect, StartTls, Verify, Login, Send, Done };

struct SmtpOutcome {
    /// Done when the relay took the mail (or, for `checkRelay`, the login held).
    SmtpStep reached = SmtpStep::Settings;
    /// One line for the log or a toast; never holds the password.
    std::string error;
    /// The whole mail went out but the relay's answer to it never came (the
    /// line dropped or the wait ran out): the relay may hold the mail.
    bool unconfirmed = false;
    /// The caller held the mail's data back (SmtpBeforeData said no): nothing
    /// of the mail went.
    bool heldBack = false;
    bool ok() const { return reached == SmtpStep::Done; }
};

/// Cuts a session short from another thread: its sockets are shut down, so
/// the session ends within milliseconds with an error. Shared by the sending
/// thread (through sendMail) and the one that cancels.
class SmtpCancel {
public:
    /// Thread-safe; later sessions given this object end before they connect.
    void cancel();
    bool cancelled() const;

    /// For the client: registers a socket it opened; false (and the socket
    /// left to the caller) once cancelled.
    bool opened(int socket);
    /// For the client: closes a registered socket.
    void close(int socket);

private:
    mutable std::mutex mutex_;
    bool cancelled_ = false;
    std::vector<int> sockets_;
};

/// Receives a session's outcome as soon as it is known.
using SmtpHandOver = std::function<void(const SmtpOutcome& outcome)>;
/// Asked once, on the sending thread, when the relay has taken sender and
/// recipient and waits for the mail's data, before its first byte goes: the
/// last moment at which the relay surely does not have the mail. False holds
/// the data back and ends the session.
using SmtpBeforeData = std::function<bool()>;

/// Once per process before the first transfer (curl's global set-up).
void prepareSmtp();

/// Why `settings` cannot be used (no host, port out of range, no user or
/// password); none when they can.
std::optional<std::string> settingsProblem(const SmtpSettings& settings);

/// Sends `message`; the message is checked (see messageProblem) before any
/// connection is made. `handOver` is called once, on this thread, as soon as
/// the outcome is known: for a mail the relay took, before the QUIT exchange
/// that closes the session. Returns once the session is closed. `cancel`
/// (optional) may cut it short from another thread; `beforeData` (optional)
/// may hold the data back.
void sendMail(const SmtpSettings& settings, const MailMessage& message, const SmtpHandOver& handOver,
              SmtpCancel* cancel = nullptr, const SmtpBeforeData& beforeData = {});
/// The same, returning the outcome as soon as it is known: the relay's
/// goodbye is not waited for (the session is cut once the outcome is known).
SmtpOutcome sendMail(const SmtpSettings& settings, const MailMessage& message);

/// Connects, upgrades, verifies, logs in and sends NOOP; returns as sendMail does.
SmtpOutcome checkRelay(const SmtpSettings& settings);

}  // namespace orchard::platform::mail
