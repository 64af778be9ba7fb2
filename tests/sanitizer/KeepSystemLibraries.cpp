// SDL opens the display, GL and sound libraries with dlopen and closes them at
// SDL_Quit. Whatever those libraries never free then shows up in the leak
// report without a name, so it cannot be told from our own leaks. Keeping them
// loaded (RTLD_NODELETE) lets the leak checker name them, and
// lsan_system_libraries.supp set them aside.

#include <dlfcn.h>

namespace {

const bool kKept = [] {
    const char* libraries[] = {"libX11.so.6",
                               "libXext.so.6",
                               "libXcursor.so.1",
                               "libXi.so.6",
                               "libXrandr.so.2",
                               "libXss.so.1",
                               "libXfixes.so.3",
                               "libXrender.so.1",
                               "libxkbcommon.so.0",
                               "libGL.so.1",
                               "libGLX_mesa.so.0",
                               "libEGL.so.1",
                               "libasound.so.2",
                               "libpulse.so.0",
                               "libdbus-1.so.3",
                               "libwayland-client.so.0",
                               "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"};
    for (const char* library : libraries) dlopen(library, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
    return true;
}();

}  // namespace
