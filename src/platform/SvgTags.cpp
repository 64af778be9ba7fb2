/*
 * Splits SVG text into tags by plain character scanning, building no tree and checking no nesting.
 * forEachSvgTag cuts a piece from each '<' to the next '>', offers it to readTag and then to
 * readEndTag, and hands the result to the caller's callbacks; firstSvgTag is such a walk that
 * stops early. svgPixels and svgViewBox turn attribute values into numbers. The names and values
 * in a tag are views into the caller's text, which must outlive them.
 */
#include "platform/SvgTags.h"

#include <cmath>

#include "platform/CharConv.h"

namespace orchard::platform {
namespace {

// The rasteriser's own idea of a blank.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

/// The name of the tag between '<' and '>' when it is an end tag.
std::optional<std::string_view> readEndTag(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && blank(text[at])) ++at;
    if (at == text.size() || text[at] != '/') return std::nullopt;
    ++at;
    if (at == text.size() || text[at] == '?' || text[at] == '!') return std::nullopt;
    const std::size_t nameStart = at;
    while (at < text.size() && !blank(text[at])) ++at;
    return text.substr(nameStart, at - nameStart);
}

/// The tag between '<' and '>' as a start tag; none for the other kinds.
std::optional<SvgTag> readTag(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && blank(text[at])) ++at;
    if (at == text.size() || text[at] == '/' || text[at] == '?' || text[at] == '!') return std::nullopt;
    SvgTag tag;
    const std::size_t nameStart = at;
    while (at < text.size() && !blank(text[at])) ++at;
    tag.name = text.substr(nameStart, at - nameStart);
    if (at < text.size()) ++at;
    // A name stops at a blank or '=', and whatever stands before the next quote is passed over: in
    // a b="1" the attribute a gets the value 1 and b is never seen.
    while (at < text.size() && tag.attributes.size() < kMaxSvgAttributes) {
        while (at < text.size() && blank(text[at])) ++at;
        if (at == text.size()) break;
        // A '/' closes the tag only where a name could start: rect x="1"/ is closed, while the '/'
        // in x="a/b" belongs to the value.
        if (text[at] == '/') {
            tag.closed = true;
            break;
        }
        const std::size_t attributeStart = at;
        while (at < text.size() && !blank(text[at]) && text[at] != '=') ++at;
        const std::string_view name = text.substr(attributeStart, at - attributeStart);
        if (at < text.size()) ++at;
        while (at < text.size() && text[at] != '"' && text[at] != '\'') ++at;
        if (at == text.size()) break;
        const char quote = text[at++];
        const std::size_t valueStart = at;
        while (at < text.size() && text[at] != quote) ++at;
        // Without a matching quote the value runs to the end of the piece, as when a '>' inside
        // the quotes has cut the tag short.
        tag.attributes.emplace_back(name, text.substr(valueStart, at - valueStart));
        if (at < text.size()) ++at;
    }
    return tag;
}

}  // namespace

std::size_t SvgTag::count(std::string_view attribute) const {
    std::size_t found = 0;
    for (const auto& [key, value] : attributes) found += key == attribute ? 1 : 0;
    return found;
}

std::optional<std::string_view> SvgTag::value(std::string_view attribute) const {
    for (const auto& [key, value] : attributes)
        if (key == attribute) return value;
    return std::nullopt;
}

void forEachSvgTag(std::string_view svg, const std::function<bool(const SvgTag&)>& visit,
                   const std::function<void(std::string_view)>& visitEnd) {
    // When there is no NUL, find gives npos and substr keeps the whole text.
    svg = svg.substr(0, svg.find('\0'));
    std::size_t at = 0;
    while ((at = svg.find('<', at)) != std::string_view::npos) {
        const std::size_t close = svg.find('>', at + 1);
        if (close == std::string_view::npos) return;  // never closed: the rasteriser drops it too
        const std::string_view text = svg.substr(at + 1, close - at - 1);
        if (const std::optional<SvgTag> tag = readTag(text)) {
            // Stopping here also skips the end call of a tag that closes itself.
            if (!visit(*tag)) return;
            if (tag->closed && visitEnd) visitEnd(tag->name);
        } else if (const std::optional<std::string_view> end = readEndTag(text); end && visitEnd) {
            visitEnd(*end);
        }
        at = close + 1;
    }
}

std::optional<SvgTag> firstSvgTag(std::string_view svg) {
    std::optional<SvgTag> found;
    forEachSvgTag(svg, [&found](const SvgTag& tag) {
        if (tag.name != "svg") return true;
        // Copies the views, not the characters, so the result still depends on the text behind
        // svg.
        found = tag;
        return false;
    });
    return found;
}

std::optional<float> svgPixels(std::string_view text) {
    float value = 0;
    const auto [end, error] = decimalFromChars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || !std::isfinite(value) || value <= 0) return std::nullopt;
    const std::string_view unit = text.substr(static_cast<std::size_t>(end - text.data()));
    // What follows the number must be exactly px or nothing: 24px gives 24, while 24pt and "24 px"
    // are refused.
    if (!unit.empty() && unit != "px") return std::nullopt;
    return value;
}

std::optional<std::array<float, 4>> svgViewBox(std::string_view text) {
    std::array<float, 4> numbers{};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    const auto skipSeparators = [&at, end] {
        while (at < end && (blank(*at) || *at == ',')) ++at;
    };
    // Any run of blanks and commas counts as one separator, so "0 0 24 24" and "0,0, 24,24" read
    // alike; a fifth number leaves at short of end and is refused below.
    for (float& number : numbers) {
        skipSeparators();
        const auto [next, error] = decimalFromChars(at, end, number);
        if (error != std::errc() || !std::isfinite(number)) return std::nullopt;
        at = next;
    }
    skipSeparators();
    if (at != end) return std::nullopt;
    return numbers;
}

}  // namespace orchard::platform
