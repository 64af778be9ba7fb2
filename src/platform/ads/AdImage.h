#pragma once
// A creative's image downloaded by the worker: the SVG text, checked before it
// leaves the worker (and again by the front end that draws it), and the sprite
// name it is drawn under.

#include <cstddef>
#include <string>
#include <string_view>

namespace orchard::platform::ads {

/// Largest downloaded image accepted, in bytes.
inline constexpr std::size_t kMaxImageBytes = 256 * 1024;
/// Most elements a downloaded image may hold. Drawing time grows with
/// elements times pixels; our richest card has about 120.
inline constexpr std::size_t kMaxImageElements = 1000;

/// True when `text` is an SVG document: its first element, after an XML
/// declaration, comments and a doctype, is <svg>.
bool looksLikeSvg(std::string_view text);

/// Why `svg` may not be drawn as an ad image, or empty when it may: it must be
/// SVG (looksLikeSvg), hold at most kMaxImageElements elements and one <svg>
/// element, which gives its width and height once each in px, each a finite
/// number above 0, and keep its shapes within the scales of ImageScale.h. The
/// tags are read as the rasteriser reads them (SvgTags.h).
std::string imageFault(std::string_view svg);

/// The sprite name a downloaded image of creative `id` is drawn under. It holds
/// a ':', which no shipped sprite name may, so it never hides one.
std::string downloadedSpriteName(const std::string& id);

}  // namespace orchard::platform::ads
