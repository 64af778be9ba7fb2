#include "frontend_sdl/WaylandMessages.h"

#include "platform/Log.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace orchard::sdl {

namespace {

// The library's own declarations, so that no Wayland headers are needed to build.
using WaylandLogHandler = void (*)(const char* format, va_list arguments);
using SetWaylandLogHandler = void (*)(WaylandLogHandler handler);

extern "C" void onWaylandMessage(const char* format, va_list arguments) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, arguments);
    std::string line(text);
    while (!line.empty() && line.back() == '\n') line.pop_back();
    platform::logLine("display: wayland: " + line);
}

}  // namespace

void routeWaylandMessages() {
    // The library stays loaded for good, since it keeps a pointer to our handler.
    static const bool installed = [] {
        void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_LOCAL);
        if (library == nullptr) return false;
        auto* set = reinterpret_cast<SetWaylandLogHandler>(dlsym(library, "wl_log_set_handler_client"));
        if (set == nullptr) return false;
        set(&onWaylandMessage);
        return true;
    }();
    (void)installed;
}

}  // namespace orchard::sdl
