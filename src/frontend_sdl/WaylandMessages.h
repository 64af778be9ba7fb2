#pragma once
// The Wayland client library prints its complaints to stderr by itself, and
// SDL tries it first when it looks for a display: on a machine without one
// (and without XDG_RUNTIME_DIR) its line would come before our one-line
// message. Where the library is present (SDL loads it at run time), its
// messages become our log lines, prefixed "display: wayland: ".

namespace orchard::sdl {

/// Sends the Wayland client library's messages to our log from now on; once
/// per process, before SDL's video starts. Without the library it does nothing.
void routeWaylandMessages();

}  // namespace orchard::sdl
