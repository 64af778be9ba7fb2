#pragma once
// The app's mail service: sends one cash-out mail at a time, each on a thread
// of its own, so the frame loop never waits for a relay. It is a plain object
// owned by the app (it outlives every scene and form), reached by components
// through the engine (Engine::mailService), which hands finished outcomes to
// the game once a frame. A session's outcome comes back as soon as it is known
// (for an accepted mail, before the relay has answered QUIT); the thread then
// closes the session on its own, never joined by the frame loop.
// Before a mail's data goes, the frame loop is asked (BeforeDataHandler), so
// that the game can record that the relay may have the mail from then on; a
// service that is going lets no more data go.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/mail/SmtpClient.h"

namespace orchard::platform::mail {

class MailService {
public:
    /// How long destruction waits for the outcome of a send still open.
    static constexpr std::chrono::milliseconds kExitWait{2000};
    /// Runs on the frame thread (dispatchOutcomes) with a send's outcome.
    using OutcomeHandler = std::function<void(const SmtpOutcome& outcome)>;
    /// Runs on the frame thread (dispatchOutcomes) just before a send's data
    /// goes; false holds the data back (the outcome is then `heldBack`).
    using BeforeDataHandler = std::function<bool()>;

    explicit MailService(std::chrono::milliseconds exitWait = kExitWait);
    /// Lets no more data go: a send whose data has not gone is cut at once.
    /// Waits at most `exitWait` for the outcome of a send whose data went,
    /// then cuts every open session short (also one that only waits for the
    /// relay's answer to QUIT); returns within milliseconds after that.
    /// Handlers not yet run are dropped.
    ~MailService();
    MailService(const MailService&) = delete;
    MailService& operator=(const MailService&) = delete;

    /// Starts sending `message`; `beforeData` (optional) runs in a later
    /// dispatchOutcomes when the relay waits for the data, and `onOutcome` in
    /// a later one once the outcome is known. False, and nothing started,
    /// while an earlier send's handler has not run yet. Frame thread only.
    bool send(SmtpSettings settings, MailMessage message, OutcomeHandler onOutcome, BeforeDataHandler beforeData = {});
    /// True from `send` until its handler has run.
    bool busy() const;
    /// Answers a send waiting to let its data go, and runs the handler of a
    /// send whose outcome has arrived; called by the engine once a frame.
    /// Frame thread only.
    void dispatchOutcomes();
    /// Sessions whose threads have not ended (some may only be closing).
    std::size_t openSessions() const;

private:
    /// Where a session stands with its data.
    enum class DataGate { NotYet, Asking, Open, Shut };

    struct Session {
        SmtpCancel cancel;
        std::optional<SmtpOutcome> outcome;
        OutcomeHandler handler;
        BeforeDataHandler beforeData;
        DataGate gate = DataGate::NotYet;
        bool ended = false;
        std::thread thread;
    };

    /// On the sending thread: whether `session`'s data may go.
    bool letDataGo(Session& session);
    /// On the frame thread: answers `session` if it asks to let its data go.
    void answerDataGate(Session& session);
    void joinEnded();

    std::chrono::milliseconds exitWait_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    /// Set by the destructor: no more data goes.
    bool closing_ = false;
    /// The send whose handler has not run yet; null when none.
    Session* waiting_ = nullptr;
    std::list<std::unique_ptr<Session>> sessions_;
};

}  // namespace orchard::platform::mail
