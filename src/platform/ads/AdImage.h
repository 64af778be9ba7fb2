#pragma once
// A creative's image downloaded by the worker: the SVG text, checked before it
// leaves the worker, and the sprite name it is drawn under.

#include <cstddef>
#include <string>
#include <string_view>

namespace orchard::platform::ads {

/// Largest downloaded image accepted, in bytes.
inline constexpr std::size_t kMaxImageBytes = 256 * 1024;

/// True when `text` is an SVG document: its first element, after an XML
/// declaration, comments and a doctype, is <svg>.
bool looksLikeSvg(std::string_view text);

/// The sprite name a downloaded image of creative `id` is drawn under. It holds
/// a ':', which no shipped sprite name may, so it never hides one.
std::string downloadedSpriteName(const std::string& id);

}  // namespace orchard::platform::ads
