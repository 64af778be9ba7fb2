#include "frontend_sdl/SvgSize.h"

#include <cctype>
#include <charconv>

#include "platform/CharConv.h"

namespace orchard::sdl {

namespace {

// The value of attribute `name` inside one element's text, if present.
std::optional<std::string_view> attribute(std::string_view element, std::string_view name) {
    std::size_t at = 0;
    while ((at = element.find(name, at)) != std::string_view::npos) {
        const bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(element[at - 1])) != 0;
        std::size_t next = at + name.size();
        while (next < element.size() && std::isspace(static_cast<unsigned char>(element[next])) != 0) ++next;
        if (startsWord && next < element.size() && element[next] == '=') {
            ++next;
            while (next < element.size() && std::isspace(static_cast<unsigned char>(element[next])) != 0) ++next;
            if (next < element.size() && (element[next] == '"' || element[next] == '\'')) {
                const std::size_t close = element.find(element[next], next + 1);
                if (close == std::string_view::npos) return std::nullopt;
                return element.substr(next + 1, close - next - 1);
            }
        }
        at += name.size();
    }
    return std::nullopt;
}

// Parses a number with an optional "px" unit; any other unit is refused.
std::optional<float> pixels(std::string_view text) {
    float value = 0;
    const auto [end, error] = platform::decimalFromChars(text.data(), text.data() + text.size(), value);
    if (error != std::errc()) return std::nullopt;
    const std::string_view unit = text.substr(static_cast<std::size_t>(end - text.data()));
    if (!unit.empty() && unit != "px") return std::nullopt;
    return value;
}

std::optional<SvgSize> viewBoxSize(std::string_view viewBox) {
    float numbers[4] = {};
    const char* at = viewBox.data();
    const char* end = viewBox.data() + viewBox.size();
    for (float& number : numbers) {
        while (at < end && (std::isspace(static_cast<unsigned char>(*at)) != 0 || *at == ',')) ++at;
        const auto [next, error] = platform::decimalFromChars(at, end, number);
        if (error != std::errc()) return std::nullopt;
        at = next;
    }
    return SvgSize{numbers[2], numbers[3]};
}

}  // namespace

std::optional<SvgSize> readSvgSize(std::string_view svgText) {
    const std::size_t open = svgText.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = svgText.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view element = svgText.substr(open, close - open);

    std::optional<SvgSize> size;
    const auto width = attribute(element, "width");
    const auto height = attribute(element, "height");
    if (width && height) {
        const auto w = pixels(*width);
        const auto h = pixels(*height);
        if (!w || !h) return std::nullopt;
        size = SvgSize{*w, *h};
    } else if (const auto viewBox = attribute(element, "viewBox")) {
        size = viewBoxSize(*viewBox);
    }
    if (!size || size->width <= 0 || size->height <= 0) return std::nullopt;
    return size;
}

}  // namespace orchard::sdl
