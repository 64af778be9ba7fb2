#pragma once
// std::from_chars and std::to_chars for decimal numbers on every standard
// library we build with. libstdc++ has them; the libc++ of Debian's emscripten
// 3.1.6 (the browser build) lacks the floating-point overloads, so there the
// same is done with strtod and snprintf (its C library has only the "C" locale).

#include <charconv>
#include <optional>
#include <string>

namespace orchard::platform {

/// `text` as a whole number of type Number, all of it; none when it is not one
/// or does not fit.
template <typename Number>
std::optional<Number> parseWholeNumber(const std::string& text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// As std::from_chars(first, last, value) in the general format: no leading
/// whitespace or '+', the longest decimal number at `first`; `ptr` past it.
std::from_chars_result decimalFromChars(const char* first, const char* last, double& value);
std::from_chars_result decimalFromChars(const char* first, const char* last, float& value);

/// As std::to_chars(first, last, value): the shortest text that reads back as `value`.
std::to_chars_result shortestToChars(char* first, char* last, double value);

/// The fallbacks behind the three above where the library lacks them;
/// compiled on every build so that the tests compare them with the library.
std::from_chars_result strtodFromChars(const char* first, const char* last, double& value);
std::from_chars_result strtodFromChars(const char* first, const char* last, float& value);
std::to_chars_result snprintfShortestToChars(char* first, char* last, double value);

}  // namespace orchard::platform
