/*
 * Turns SVG text into a surface through an in-memory SDL stream.
 */
#include "frontend_sdl/SvgRaster.h"

#include "frontend_sdl/SdlError.h"

#include <SDL_image.h>

#include <cmath>

namespace orchard::sdl {

int rasterSide(float pixels) {
    // Negated so that NaN, which fails the comparison, also gives 1; 12.2 gives 13 below.
    if (!(pixels >= 1)) return 1;
    return pixels >= kMaxTextureSide ? kMaxTextureSide : static_cast<int>(std::ceil(pixels));
}

SurfaceHandle rasteriseSvg(std::string_view svg, PixelSize box) {
    // The stream reads `svg` in place, without a copy.
    RWopsHandle source(checkSdl(SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())), "SDL_RWFromConstMem"));
    return SurfaceHandle(checkSdl(IMG_LoadSizedSVG_RW(source.get(), box.width, box.height), "IMG_LoadSizedSVG_RW"));
}

}  // namespace orchard::sdl
