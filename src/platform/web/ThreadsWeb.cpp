/*
 * Answers with a fixed no, without probing the browser for threads.
 */
#include "platform/Threads.h"

namespace orchard::platform {

bool threadsAvailable() { return false; }

}  // namespace orchard::platform
