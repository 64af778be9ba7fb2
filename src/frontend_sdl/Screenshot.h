#pragma once
// Saving what the renderer has drawn as a PNG file.

#include <SDL.h>

#include <filesystem>

namespace orchard::sdl {

/// Writes the whole drawable of `renderer` (bars included) to `file` as PNG.
/// Call after drawing a frame and before presenting it: after a present the
/// back buffer's content is undefined.
/// @throws SdlError when reading the pixels or writing the file fails.
void saveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file);

}  // namespace orchard::sdl
