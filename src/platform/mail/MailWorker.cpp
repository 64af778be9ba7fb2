/*
 * Sends one mail on a background thread and holds its outcome until the frame loop takes it. open_
 * stays true from start until takeOutcome, which is what refuses a second send.
 */
#include "platform/mail/MailWorker.h"

namespace orchard::platform::mail {

MailWorker::~MailWorker() {
    if (thread_.joinable()) thread_.join();
}

bool MailWorker::start(SmtpSettings settings, MailMessage message) {
    {
        std::lock_guard lock(mutex_);
        if (open_) return false;
        open_ = true;
    }
    // The previous thread has stored its outcome but is still joinable, and assigning over a
    // joinable std::thread would end the program.
    if (thread_.joinable()) thread_.join();
    thread_ = std::thread([this, settings = std::move(settings), message = std::move(message)] {
        SmtpOutcome outcome = sendMail(settings, message);
        std::lock_guard lock(mutex_);
        outcome_ = std::move(outcome);
    });
    return true;
}

bool MailWorker::busy() const {
    std::lock_guard lock(mutex_);
    return open_;
}

std::optional<SmtpOutcome> MailWorker::takeOutcome() {
    std::lock_guard lock(mutex_);
    if (!outcome_) return std::nullopt;
    std::optional<SmtpOutcome> taken = std::move(outcome_);
    outcome_.reset();
    open_ = false;
    return taken;
}

std::optional<SmtpOutcome> MailWorker::finish() {
    if (thread_.joinable()) thread_.join();
    return takeOutcome();
}

}  // namespace orchard::platform::mail
