/*
 * Always gives a reason, so mail counts as unavailable in this build.
 */
#include "platform/mail/MailAvailability.h"

namespace orchard::platform::mail {

std::optional<std::string> mailUnavailable() { return "Cash-out mail cannot be sent from the browser version"; }

}  // namespace orchard::platform::mail
