#include "platform/CharConv.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace orchard::platform {

#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)

std::from_chars_result decimalFromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

std::from_chars_result decimalFromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}

std::to_chars_result shortestToChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}

#else

namespace {

template <class Number, class Convert>
std::from_chars_result viaStrtod(const char* first, const char* last, Number& value, Convert convert) {
    // from_chars takes neither leading space nor '+', nor strtod's hexadecimal form.
    if (first == last || std::isspace(static_cast<unsigned char>(*first)) != 0 || *first == '+')
        return {first, std::errc::invalid_argument};
    std::string text(first, last);
    const std::size_t sign = text[0] == '-' ? 1 : 0;
    if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X'))
        text.resize(sign + 1);
    errno = 0;
    char* end = nullptr;
    const Number read = convert(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* after = first + (end - text.c_str());
    if (errno == ERANGE) return {after, std::errc::result_out_of_range};
    value = read;
    return {after, std::errc()};
}

}  // namespace

std::from_chars_result decimalFromChars(const char* first, const char* last, double& value) {
    return viaStrtod(first, last, value, [](const char* text, char** end) { return std::strtod(text, end); });
}

std::from_chars_result decimalFromChars(const char* first, const char* last, float& value) {
    return viaStrtod(first, last, value, [](const char* text, char** end) { return std::strtof(text, end); });
}

std::to_chars_result shortestToChars(char* first, char* last, double value) {
    char text[40];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value || digits == 17) break;
    }
    const std::size_t length = std::strlen(text);
    if (length > static_cast<std::size_t>(last - first)) return {last, std::errc::value_too_large};
    std::memcpy(first, text, length);
    return {first + length, std::errc()};
}

#endif

}  // namespace orchard::platform
