#pragma once
// Whether this build may start threads of its own. The desktop build may; the
// browser build runs on the page's one thread (it is built without pthreads),
// so services that would wait on a worker do their work from the frame loop.

namespace orchard::platform {

/// True where std::thread can be started.
bool threadsAvailable();

}  // namespace orchard::platform
