#include "platform/mail/MailService.h"

namespace orchard::platform::mail {

MailService::MailService(std::chrono::milliseconds exitWait) : exitWait_(exitWait) {}

MailService::~MailService() {
    std::unique_lock lock(mutex_);
    closing_ = true;
    // Nobody is left to record that a mail's data went, so none goes now, and
    // a session whose data has not gone has nothing left to wait for.
    for (const auto& session : sessions_) {
        if (session->gate == DataGate::Asking) session->gate = DataGate::Shut;
        if (!session->ended && !session->outcome && session->gate != DataGate::Open) session->cancel.cancel();
    }
    changed_.notify_all();
    // A session whose outcome is known is only closing: no need to wait for the relay's goodbye.
    const auto nothingToLearn = [this] {
        for (const auto& session : sessions_)
            if (!session->ended && !session->outcome) return false;
        return true;
    };
    changed_.wait_for(lock, exitWait_, nothingToLearn);
    for (const auto& session : sessions_)
        if (!session->ended) session->cancel.cancel();
    lock.unlock();
    for (const auto& session : sessions_) session->thread.join();
}

bool MailService::send(SmtpSettings settings, MailMessage message, OutcomeHandler onOutcome,
                       BeforeDataHandler beforeData) {
    joinEnded();
    std::lock_guard lock(mutex_);
    if (waiting_ != nullptr) return false;
    auto session = std::make_unique<Session>();
    Session* raw = session.get();
    raw->handler = std::move(onOutcome);
    raw->beforeData = std::move(beforeData);
    waiting_ = raw;
    sessions_.push_back(std::move(session));
    raw->thread = std::thread([this, raw, settings = std::move(settings), message = std::move(message)] {
        sendMail(
            settings, message,
            [this, raw](const SmtpOutcome& outcome) {
                std::lock_guard known(mutex_);
                raw->outcome = outcome;
                changed_.notify_all();
            },
            &raw->cancel, [this, raw] { return letDataGo(*raw); });
        std::lock_guard ended(mutex_);
        raw->ended = true;
        changed_.notify_all();
    });
    return true;
}

bool MailService::letDataGo(Session& session) {
    std::unique_lock lock(mutex_);
    if (closing_) {
        session.gate = DataGate::Shut;
    } else if (!session.beforeData) {
        session.gate = DataGate::Open;
    } else {
        session.gate = DataGate::Asking;
        changed_.wait(lock, [&session] { return session.gate != DataGate::Asking; });
    }
    return session.gate == DataGate::Open;
}

void MailService::answerDataGate(Session& session) {
    BeforeDataHandler beforeData;
    {
        std::lock_guard lock(mutex_);
        if (session.gate != DataGate::Asking) return;
        beforeData = session.beforeData;
    }
    // Outside the lock: the handler writes files.
    const bool open = beforeData();
    std::lock_guard lock(mutex_);
    if (session.gate == DataGate::Asking) session.gate = open ? DataGate::Open : DataGate::Shut;
    changed_.notify_all();
}

bool MailService::busy() const {
    std::lock_guard lock(mutex_);
    return waiting_ != nullptr;
}

void MailService::dispatchOutcomes() {
    Session* waiting = nullptr;
    {
        std::lock_guard lock(mutex_);
        waiting = waiting_;
    }
    // Only the send whose handler has not run can be waiting for its data: the others have their outcome.
    if (waiting == nullptr) return;
    answerDataGate(*waiting);
    OutcomeHandler handler;
    SmtpOutcome outcome;
    {
        std::lock_guard lock(mutex_);
        if (!waiting_->outcome) return;
        handler = std::move(waiting_->handler);
        outcome = *waiting_->outcome;
        waiting_ = nullptr;
    }
    // Outside the lock: the handler may start the next send.
    if (handler) handler(outcome);
    joinEnded();
}

std::size_t MailService::openSessions() const {
    std::lock_guard lock(mutex_);
    std::size_t open = 0;
    for (const auto& session : sessions_) open += session->ended ? 0 : 1;
    return open;
}

void MailService::joinEnded() {
    std::list<std::unique_ptr<Session>> ended;
    {
        std::lock_guard lock(mutex_);
        for (auto it = sessions_.begin(); it != sessions_.end();) {
            // A session that has ended but whose handler is still due stays in the list, since
            // dispatchOutcomes reads it through waiting_.
            if ((*it)->ended && it->get() != waiting_) {
                ended.push_back(std::move(*it));
                it = sessions_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Their threads have returned from their work: these joins do not wait.
    for (const auto& session : ended) session->thread.join();
}

}  // namespace orchard::platform::mail
