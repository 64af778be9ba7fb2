/*
 * Reports mail as available by always returning no reason against it.
 */
#include "platform/mail/MailAvailability.h"

namespace orchard::platform::mail {

std::optional<std::string> mailUnavailable() { return std::nullopt; }

}  // namespace orchard::platform::mail
