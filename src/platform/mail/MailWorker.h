#pragma once
// Sends one mail at a time on its own thread, so the frame loop never waits
// for a relay; the frame loop polls for the outcome and applies it itself.

#include <mutex>
#include <optional>
#include <thread>

#include "platform/mail/SmtpClient.h"

namespace orchard::platform::mail {

class MailWorker {
public:
    MailWorker() = default;
    /// Waits for a send still open (bounded by its timeouts).
    ~MailWorker();
    MailWorker(const MailWorker&) = delete;
    MailWorker& operator=(const MailWorker&) = delete;

    /// Starts sending `message`; false, and nothing started, while a send is
    /// open or its outcome has not been taken yet.
    bool start(SmtpSettings settings, MailMessage message);
    /// True from `start` until the outcome has been taken.
    bool busy() const;
    /// The finished send's outcome, once; none while sending or idle.
    std::optional<SmtpOutcome> takeOutcome();
    /// Waits for an open send (bounded by its timeouts) and takes its
    /// outcome; none when idle.
    std::optional<SmtpOutcome> finish();

private:
    mutable std::mutex mutex_;
    bool open_ = false;
    std::optional<SmtpOutcome> outcome_;
    std::thread thread_;
};

}  // namespace orchard::platform::mail
