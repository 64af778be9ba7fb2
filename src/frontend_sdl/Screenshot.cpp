/*
 * Copies the renderer's current output into a surface in memory and encodes that surface as PNG.
 */
#include "frontend_sdl/Screenshot.h"

#include "frontend_sdl/SdlError.h"
#include "frontend_sdl/SdlHandles.h"

#include <SDL_image.h>

namespace orchard::sdl {

void saveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    checkSdl(SDL_GetRendererOutputSize(renderer, &width, &height), "SDL_GetRendererOutputSize");
    // The surface has the size of the output and the same pixel format as the read below, which
    // fills it row by row using its pitch.
    SurfaceHandle surface(
        checkSdl(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32), "SDL_CreateRGBSurface"));
    checkSdl(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch),
             "SDL_RenderReadPixels");
    checkSdl(IMG_SavePNG(surface.get(), file.c_str()), ("IMG_SavePNG(" + file.string() + ")").c_str());
}

}  // namespace orchard::sdl
