#include "frontend_sdl/RendererChoice.h"

#include <SDL.h>

#include <string_view>

namespace orchard::sdl {

bool hasGraphicsDevice(const std::filesystem::path& devices) {
    std::error_code error;
    if (!std::filesystem::is_empty(devices / "dri", error) && !error) return true;
    for (const auto& entry : std::filesystem::directory_iterator(devices, error)) {
        if (entry.path().filename().string().starts_with("nvidia")) return true;
    }
    return false;
}

void preferSoftwareRenderingWithoutGraphicsDevice(const std::filesystem::path& devices) {
    // Under X the window's own framebuffer is a shared memory image; other
    // video drivers may have none, and then only OpenGL can draw.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::string_view(driver) != "x11" || hasGraphicsDevice(devices)) return;
    // At normal priority, so that the environment's settings stay in charge.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

}  // namespace orchard::sdl
