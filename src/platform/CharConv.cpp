/*
 * Turns decimal text into a float or double, and a double into its shortest text. The preprocessor
 * test near the end picks the bodies of the public functions: direct calls of the standard
 * library, or calls of the strtod and snprintf fallbacks, which are compiled either way. Both
 * reading fallbacks go through one template and differ only in the C function they pass to it.
 */
#include "platform/CharConv.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace orchard::platform {
namespace {

// Works on a copy because strtod needs a terminating null, which the range need not have. The
// number of characters consumed in the copy is then mapped back to a pointer into the caller's
// range. `value` is written only on success.
template <class Number, class Convert>
std::from_chars_result viaStrtod(const char* first, const char* last, Number& value, Convert convert) {
    // from_chars takes neither leading space nor '+', nor strtod's hexadecimal form.
    if (first == last || std::isspace(static_cast<unsigned char>(*first)) != 0 || *first == '+')
        return {first, std::errc::invalid_argument};
    std::string text(first, last);
    const std::size_t sign = text[0] == '-' ? 1 : 0;
    // Cuts "-0x1F" to "-0", so that strtod reads only the zero and the returned pointer stands at
    // the 'x', as with from_chars.
    if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X'))
        text.resize(sign + 1);
    // strtod sets errno on a range error but never clears it; an old ERANGE would spoil a good
    // result.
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

std::from_chars_result strtodFromChars(const char* first, const char* last, double& value) {
    return viaStrtod(first, last, value, [](const char* text, char** end) { return std::strtod(text, end); });
}

std::from_chars_result strtodFromChars(const char* first, const char* last, float& value) {
    return viaStrtod(first, last, value, [](const char* text, char** end) { return std::strtof(text, end); });
}

std::to_chars_result snprintfShortestToChars(char* first, char* last, double value) {
    // As to_chars: the fewest digits that read back, in the fixed or the
    // exponent form, whichever is shorter (fixed on a tie).
    const auto fewest = [value](const char* format, int from, int to) {
        // Room for the longest fixed form: the largest double has 309 digits before the point, and
        // a sign, the point and 20 decimals bring that to 331.
        std::string text(400, '\0');
        for (int digits = from; digits <= to; ++digits) {
            const int length = std::snprintf(text.data(), text.size(), format, digits, value);
            // The last precision is kept even when it does not read back: 1e-30 with 20 decimals
            // prints as zero. That is why the fixed form is tested again below.
            if (std::strtod(text.c_str(), nullptr) == value || digits == to) {
                text.resize(static_cast<std::size_t>(length));
                break;
            }
        }
        return text;
    };
    const std::string fixed = fewest("%.*f", 0, 20);
    // 16 decimals after the leading digit make 17 significant digits, enough for every finite
    // double to read back.
    const std::string exponent = fewest("%.*e", 0, 16);
    const bool fixedReads = std::strtod(fixed.c_str(), nullptr) == value;
    // 0.5 stays "0.5" against "5e-01", while 100000 becomes "1e+05", one character shorter.
    const std::string& text = fixedReads && fixed.size() <= exponent.size() ? fixed : exponent;
    if (text.size() > static_cast<std::size_t>(last - first)) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// libstdc++ has the floating-point overloads; the libc++ of emscripten 3.1.6 does not.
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

std::from_chars_result decimalFromChars(const char* first, const char* last, double& value) {
    return strtodFromChars(first, last, value);
}

std::from_chars_result decimalFromChars(const char* first, const char* last, float& value) {
    return strtodFromChars(first, last, value);
}

std::to_chars_result shortestToChars(char* first, char* last, double value) {
    return snprintfShortestToChars(first, last, value);
}

#endif

}  // namespace orchard::platform
