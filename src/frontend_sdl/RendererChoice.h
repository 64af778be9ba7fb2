#pragma once
// Which SDL renderer draws the game. A machine with a graphics device keeps
// SDL's own choice (OpenGL first). Under X without one (a virtual display, a
// container, a remote session), OpenGL could only be rasterised on the CPU,
// at about 50 ms of start-up and more work per frame than SDL's software
// renderer drawing straight into the window.

#include <filesystem>

namespace orchard::sdl {

/// True when `devices` (normally /dev) holds a graphics device node: a DRM
/// node under dri/ or an NVIDIA device (nvidia*).
bool hasGraphicsDevice(const std::filesystem::path& devices);

/// Under X and without a graphics device under `devices`, asks SDL for its
/// software renderer, which presents into the window itself rather than
/// through an OpenGL texture. Call after SDL's video start and before the
/// renderer is made. SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION in the
/// environment still win over this.
void preferSoftwareRenderingWithoutGraphicsDevice(const std::filesystem::path& devices = "/dev");

}  // namespace orchard::sdl
