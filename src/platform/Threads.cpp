/*
 * Answers yes unconditionally, for a build that can start std::thread.
 */
#include "platform/Threads.h"

namespace orchard::platform {

bool threadsAvailable() { return true; }

}  // namespace orchard::platform
