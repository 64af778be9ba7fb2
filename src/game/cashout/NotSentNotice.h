#pragma once
// What the player is told when a cash-out mail did not go: in the player's
// words, by how far the session got. The log keeps the relay's own message.

#include <string>

#include "platform/mail/SmtpClient.h"

namespace orchard::game {

/// The notice for a session that stopped at `reached` (before SmtpStep::Done).
std::string notSentNotice(platform::mail::SmtpStep reached);

}  // namespace orchard::game
