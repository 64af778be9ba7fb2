// The browser build's SMTP client: a page cannot reach a mail relay, so every
// session ends before it connects, with the reason mailUnavailable() gives.
#include "platform/mail/MailAvailability.h"
#include "platform/mail/SmtpClient.h"

namespace orchard::platform::mail {
namespace {

SmtpOutcome unavailable() { return SmtpOutcome{SmtpStep::Settings, mailUnavailable().value_or("no mail client")}; }

}  // namespace

void prepareSmtp() {}

void SmtpCancel::cancel() {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
}

bool SmtpCancel::cancelled() const {
    std::lock_guard lock(mutex_);
    return cancelled_;
}

bool SmtpCancel::opened(int) { return false; }

void SmtpCancel::close(int) {}

void sendMail(const SmtpSettings&, const MailMessage&, const SmtpHandOver& handOver, SmtpCancel*,
              const SmtpBeforeData&) {
    handOver(unavailable());
}

SmtpOutcome sendMail(const SmtpSettings&, const MailMessage&) { return unavailable(); }

SmtpOutcome checkRelay(const SmtpSettings&) { return unavailable(); }

}  // namespace orchard::platform::mail
