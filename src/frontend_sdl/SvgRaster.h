#pragma once
// One SVG text drawn into a surface with SDL_image. Pure drawing: no renderer,
// so it may run on any thread.

#include "frontend_sdl/SdlHandles.h"

#include <string_view>

namespace orchard::sdl {

/// Width and height in pixels.
struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

/// Longest side of any texture we rasterise: keeps a mistaken size in a sprite
/// file from asking for a huge texture.
inline constexpr int kMaxTextureSide = 4096;

/// `pixels` rounded up to a whole side from 1 to kMaxTextureSide (1 for NaN).
int rasterSide(float pixels);

/// `svg` drawn as large as fits in `box` (both sides at least 1), keeping its
/// aspect. Any thread.
/// @throws SdlError when SDL_image cannot read or draw it.
SurfaceHandle rasteriseSvg(std::string_view svg, PixelSize box);

}  // namespace orchard::sdl
