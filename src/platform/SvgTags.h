#pragma once
// SVG text read the way the rasteriser behind SDL_image reads it, so that a
// check made here holds for what it will draw: every '<' opens a tag that the
// next '>' closes (quotes and comments do not hide a '>'), a tag's name runs to
// the first blank, and each attribute is a name, anything up to a quote, and a
// value up to the same quote. The text ends at its first NUL byte, as there.
// This is deliberately not an XML reader: a real one would see other tags
// than the rasteriser does in a crafted text.

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace orchard::platform {

/// One start (or empty-element) tag as the rasteriser sees it.
struct SvgTag {
    std::string_view name;
    /// Ends itself (`<g/>` does not: its name is "g/"); an end tag follows at once.
    bool closed = false;
    /// Name and value of every attribute, in the order written.
    std::vector<std::pair<std::string_view, std::string_view>> attributes;

    /// How many times attribute `attribute` is given.
    std::size_t count(std::string_view attribute) const;
    /// The value of the first attribute named `attribute`, if any.
    std::optional<std::string_view> value(std::string_view attribute) const;
};

/// Most attributes of one tag the rasteriser reads; it reads no further, and
/// does not see that the tag ends itself.
inline constexpr std::size_t kMaxSvgAttributes = 127;

/// Calls `visit` with each start tag of `svg`, in order, until it returns
/// false, and `visitEnd` (when given) with the name of each end tag. Comments,
/// declarations and processing instructions are neither.
void forEachSvgTag(std::string_view svg, const std::function<bool(const SvgTag&)>& visit,
                   const std::function<void(std::string_view)>& visitEnd = {});

/// The first <svg> tag of `svg`, if any.
std::optional<SvgTag> firstSvgTag(std::string_view svg);

/// A length in SVG px: a decimal number, optionally followed by "px"; none
/// unless it is finite and above 0.
std::optional<float> svgPixels(std::string_view text);

/// A viewBox: four decimal numbers (min x, min y, width, height) apart by
/// blanks or commas; none unless all four are finite.
std::optional<std::array<float, 4>> svgViewBox(std::string_view text);

}  // namespace orchard::platform
