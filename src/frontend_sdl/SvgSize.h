#pragma once
// The natural size of one of our SVG sprites. Our art gives width and height on
// the <svg> element in px, at 100 px per world unit; the renderer draws a sprite
// at that world size and rasterises it at the window's pixel density.

#include <optional>
#include <string_view>

namespace orchard::sdl {

/// Pixels of SVG user space per world unit in our art.
inline constexpr float kSvgPixelsPerWorldUnit = 100.0f;

/// Width and height in SVG px.
struct SvgSize {
    float width = 0;
    float height = 0;
};

/// Reads the width and height attributes of the first <svg> element (plain
/// numbers or "px"), falling back to the viewBox's size. Returns nothing when
/// neither gives a finite size above 0 or the units are other than px.
std::optional<SvgSize> readSvgSize(std::string_view svgText);

}  // namespace orchard::sdl
