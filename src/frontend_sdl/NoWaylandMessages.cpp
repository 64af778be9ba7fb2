// The browser build's routeWaylandMessages (WaylandMessages.h): the page has
// no Wayland library to quiet, and a dlopen would stop a program linked
// without dynamic linking.
#include "frontend_sdl/WaylandMessages.h"

namespace orchard::sdl {

void routeWaylandMessages() {}

}  // namespace orchard::sdl
