/*
 * Decides whether a downloaded image may be drawn. looksLikeSvg tests only how the text begins;
 * imageFault then walks the tags once, gathering counts and a size verdict, and reports the first
 * rule broken, leaving the scale check for last.
 */
#include "platform/ads/AdImage.h"

#include "platform/ads/ImageScale.h"
#include "platform/SvgTags.h"

namespace orchard::platform::ads {
namespace {

void skipSpace(std::string_view& text) {
    while (!text.empty() &&
           (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n'))
        text.remove_prefix(1);
}

/// Drops the prologue item starting at `open` up to and including `close`;
/// false when `text` does not start with `open` or it never ends.
bool skipItem(std::string_view& text, std::string_view open, std::string_view close) {
    if (!text.starts_with(open)) return false;
    // The search starts after the opening mark, so the two cannot share characters: "<!-->" does
    // not end its own comment.
    const std::size_t end = text.find(close, open.size());
    if (end == std::string_view::npos) return false;
    text.remove_prefix(end + close.size());
    return true;
}

}  // namespace

bool looksLikeSvg(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // Each turn drops blanks and one prologue item. An item that never ends stays in place, so the
    // test for the svg element below fails.
    while (true) {
        skipSpace(text);
        if (!skipItem(text, "<?", "?>") && !skipItem(text, "<!--", "-->") && !skipItem(text, "<!DOCTYPE", ">")) break;
    }
    if (!text.starts_with("<svg") || text.size() < 5) return false;
    const char after = text[4];
    return after == ' ' || after == '\t' || after == '\r' || after == '\n' || after == '>' || after == '/';
}

std::string imageFault(std::string_view svg) {
    if (!looksLikeSvg(svg)) return "image is not SVG";
    std::size_t elements = 0;
    std::size_t svgElements = 0;
    bool sized = true;
    forEachSvgTag(svg, [&](const SvgTag& tag) {
        // Ends the walk at the first element over the limit, which leaves the other tallies
        // incomplete; that is why this count is judged first afterwards.
        if (++elements > kMaxImageElements) return false;
        if (tag.name != "svg") return true;
        // The counts come before the values because value is empty for a missing attribute and
        // must not be dereferenced then.
        ++svgElements;
        // The rasteriser takes each <svg> element's size, and the last one given wins.
        sized = sized && tag.count("width") == 1 && tag.count("height") == 1 && svgPixels(*tag.value("width")) &&
                svgPixels(*tag.value("height")) && (tag.count("viewBox") == 0 || svgViewBox(*tag.value("viewBox")));
        return true;
    });
    if (elements > kMaxImageElements) return "image has more than " + std::to_string(kMaxImageElements) + " elements";
    if (svgElements != 1) return "image must have exactly one <svg> element";
    // With no svg element sized would still be true, so this test relies on the count check before
    // it.
    if (!sized) return "image needs a width and a height in px, each a finite number above 0, and a finite viewBox";
    return imageScaleFault(svg);
}

std::string downloadedSpriteName(const std::string& id) { return "ad_download:" + id; }

}  // namespace orchard::platform::ads
