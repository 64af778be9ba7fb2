/*
 * Takes a sprite's size from its root tag, preferring width and height over the viewBox.
 */
#include "frontend_sdl/SvgSize.h"

#include "platform/SvgTags.h"

namespace orchard::sdl {

std::optional<SvgSize> readSvgSize(std::string_view svgText) {
    const std::optional<platform::SvgTag> root = platform::firstSvgTag(svgText);
    if (!root) return std::nullopt;
    const auto width = root->value("width");
    const auto height = root->value("height");
    // One attribute alone is ignored in favour of the viewBox, but a pair with an unreadable value
    // ends the search.
    if (width && height) {
        const auto w = platform::svgPixels(*width);
        const auto h = platform::svgPixels(*height);
        if (!w || !h) return std::nullopt;
        return SvgSize{*w, *h};
    }
    const auto viewBox = root->value("viewBox");
    if (!viewBox) return std::nullopt;
    const auto box = platform::svgViewBox(*viewBox);
    // Entries 2 and 3 are the size: "0 0 200 100" gives 200 by 100.
    if (!box || (*box)[2] <= 0 || (*box)[3] <= 0) return std::nullopt;
    return SvgSize{(*box)[2], (*box)[3]};
}

}  // namespace orchard::sdl
