#pragma once
// A process that holds the relay password in memory must not write it to a
// core dump, which any tool of the same user (or a crash reporter) can read.

#include "platform/mail/MailSettings.h"

namespace orchard::platform::mail {

/// When `settings` hold a password: switches core dumps of this process off
/// for the rest of its life (not dumpable, core size limit 0). Call once the
/// settings are read. Nothing happens without a password or where the
/// platform has no core dumps.
void guardLoadedPassword(const MailSettings& settings);

}  // namespace orchard::platform::mail
