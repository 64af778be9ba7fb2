#include "frontend_sdl/SdlRuntime.h"

#include "frontend_sdl/SdlError.h"
#include "frontend_sdl/WaylandMessages.h"
#include "platform/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

namespace orchard::sdl {

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;

// SDL's messages are ours to report, in the game's log with the others.
void onSdlMessage(void*, int, SDL_LogPriority priority, const char* message) {
    platform::logLine(std::string("sdl: ") + message,
                      priority >= SDL_LOG_PRIORITY_WARN ? platform::LogLevel::Warning : platform::LogLevel::Info);
}

}  // namespace

SdlRuntime::SdlRuntime() {
    SDL_LogSetOutputFunction(&onSdlMessage, nullptr);
    // Looking for a display may go through the Wayland library, which would
    // print on the terminal by itself.
    routeWaylandMessages();
    // Touch is the game's input; a mouse is turned into the same pointer by the
    // event translation, so SDL must not also fake mouse events from touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(kSubsystems) < 0) {
        throw NoDisplayError(std::string("no display available (SDL_InitSubSystem(video): ") + SDL_GetError() + ")");
    }
    // Without a display SDL falls back to drivers that draw into memory; a
    // player would get an invisible window, so only an explicit request counts.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && (requested == nullptr || driver != requested)) {
        SDL_QuitSubSystem(kSubsystems);
        throw NoDisplayError("no display available (only SDL's \"" + driver + "\" video driver started)");
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        SDL_QuitSubSystem(kSubsystems);
        throwSdlError("IMG_Init(PNG)");
    }
    if (TTF_Init() < 0) {
        IMG_Quit();
        SDL_QuitSubSystem(kSubsystems);
        throwSdlError("TTF_Init");
    }
}

SdlRuntime::~SdlRuntime() {
    TTF_Quit();
    IMG_Quit();
    SDL_QuitSubSystem(kSubsystems);
}

}  // namespace orchard::sdl
