/*
 * Reads numbers, lengths and transform lists from SVG text and folds a transform list into one
 * matrix. svgNumber scans for both other readers: it moves the caller's index past a number and
 * converts the characters it kept, with limits of its own and rounding to float. Results may
 * therefore be infinite or not a number; the matrix measures report the latter as infinity, so
 * that a test against an upper bound still catches it.
 */
#include "platform/SvgNumbers.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <string>

namespace orchard::platform {
namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

/// The 64-bit integer of the digits at `at`, stopping at the largest value as strtoll does; `at` past them.
long long saturatingDigits(const std::string& text, std::size_t& at) {
    long long value = 0;
    for (; at < text.size() && digit(text[at]); ++at) {
        const int next = text[at] - '0';
        // Compared before multiplying, since signed overflow is undefined. 922337203685477580
        // followed by 7 just fits; followed by 8 it gives the largest value, and further digits
        // keep it there.
        value = value > (std::numeric_limits<long long>::max() - next) / 10 ? std::numeric_limits<long long>::max()
                                                                            : value * 10 + next;
    }
    return value;
}

/// The kept characters of a number, read as the rasteriser's own atof does.
double atofAsTheRasteriser(const std::string& kept) {
    std::size_t at = 0;
    double sign = 1;
    if (at < kept.size() && (kept[at] == '+' || kept[at] == '-')) sign = kept[at++] == '-' ? -1 : 1;
    double value = 0;
    bool any = false;
    if (at < kept.size() && digit(kept[at])) {
        value = static_cast<double>(saturatingDigits(kept, at));
        any = true;
    }
    if (at < kept.size() && kept[at] == '.') {
        ++at;
        const std::size_t start = at;
        if (at < kept.size() && digit(kept[at])) {
            const auto fraction = static_cast<double>(saturatingDigits(kept, at));
            // Divides by ten to the count of digits read: ".25" gives 25 / 100. The count goes on
            // after the digits saturate, so twenty nines give about 9.22e18 / 1e20 = 0.092.
            value += fraction / std::pow(10.0, static_cast<double>(at - start));
            any = true;
        }
    }
    if (!any) return 0;
    if (at < kept.size() && (kept[at] == 'e' || kept[at] == 'E')) {
        ++at;
        const char* start = kept.c_str() + at;
        char* end = nullptr;
        errno = 0;
        const long exponent = std::strtol(start, &end, 10);
        // An 'e' without digits changes nothing. A large exponent gives infinity, and "0e999" is 0
        // times infinity, which is not a number.
        if (end != start) value *= std::pow(10.0, static_cast<double>(exponent));
    }
    return value * sign;
}

/// As the rasteriser stores a double in a float.
double asFloat(double value) {
    if (std::isnan(value)) return value;
    if (std::abs(value) > FLT_MAX) return std::copysign(std::numeric_limits<double>::infinity(), value);
    return static_cast<double>(static_cast<float>(value));
}

}  // namespace

double svgNumber(std::string_view text, std::size_t& at) {
    std::string kept;
    const auto keep = [&] {
        // Characters past the 63rd are dropped but still stepped over, so the caller goes on after
        // the whole number.
        if (kept.size() < 63) kept += text[at];
        ++at;
    };
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) keep();
    while (at < text.size() && digit(text[at])) keep();
    if (at < text.size() && text[at] == '.') {
        keep();
        while (at < text.size() && digit(text[at])) keep();
    }
    // An 'e' before 'm' or 'x' is the unit em or ex, not an exponent.
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E') &&
        !(at + 1 < text.size() && (text[at + 1] == 'm' || text[at + 1] == 'x'))) {
        keep();
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) keep();
        while (at < text.size() && digit(text[at])) keep();
    }
    return asFloat(atofAsTheRasteriser(kept));
}

SvgLength svgLength(std::string_view text) {
    std::size_t at = 0;
    SvgLength length;
    length.value = svgNumber(text, at);
    // The index never passes the end, so substr cannot throw. "2em" leaves it on the 'e' and reads
    // as em; "10 px" gives " p", which matches no unit and leaves the default.
    const std::string_view unit = text.substr(at, 2);
    using Unit = SvgLength::Unit;
    if (unit == "px")
        length.unit = Unit::px;
    else if (unit == "pt")
        length.unit = Unit::pt;
    else if (unit == "pc")
        length.unit = Unit::pc;
    else if (unit == "mm")
        length.unit = Unit::mm;
    else if (unit == "cm")
        length.unit = Unit::cm;
    else if (unit == "in")
        length.unit = Unit::in;
    else if (unit == "em")
        length.unit = Unit::em;
    else if (unit == "ex")
        length.unit = Unit::ex;
    else if (unit.starts_with('%'))
        length.unit = Unit::percent;
    return length;
}

// Points are rows: x becomes a * x + c * y + e and y becomes b * x + d * y + f, first by this
// matrix, then by `after`.
SvgMatrix SvgMatrix::then(const SvgMatrix& after) const {
    return {a * after.a + b * after.c, a * after.b + b * after.d,           c * after.a + d * after.c,
            c * after.b + d * after.d, e * after.a + f * after.c + after.e, e * after.b + f * after.d + after.f};
}

namespace {

/// The largest magnitude of `values`; infinite when one is not a number.
template <typename... Values>
double largest(Values... values) {
    double most = 0;
    for (const double value : {values...}) {
        // std::max(most, value) would return most and hide it, since comparisons with NaN are
        // false.
        if (std::isnan(value)) return std::numeric_limits<double>::infinity();
        most = std::max(most, std::abs(value));
    }
    return most;
}

}  // namespace

double SvgMatrix::largestScale() const { return largest(a, b, c, d); }
double SvgMatrix::largestShift() const { return largest(e, f); }
double SvgMatrix::strokeScale() const {
    // The root of the summed squares is never below the largest stretch in any direction: a scale
    // by 3 and 4 gives 5, where the true stretch is 4.
    const double scale = std::sqrt(a * a + b * b + c * c + d * d);
    return std::isnan(scale) ? std::numeric_limits<double>::infinity() : scale;
}

std::optional<SvgMatrix> svgTransform(std::string_view text) {
    struct Function {
        std::string_view name;
        std::size_t most;
    };
    static constexpr Function kFunctions[] = {{"matrix", 6}, {"translate", 2}, {"scale", 2},
                                              {"rotate", 3}, {"skewX", 1},     {"skewY", 1}};
    SvgMatrix whole;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto function = std::find_if(std::begin(kFunctions), std::end(kFunctions),
                                           [&](const Function& f) { return text.substr(at).starts_with(f.name); });
        if (function == std::end(kFunctions)) {
            // Separators, closing brackets and unknown words are passed one character at a time,
            // so a known name is found even inside a longer word.
            ++at;
            continue;
        }
        // Its numbers run from its '(' to the next ')'; without both it has none.
        std::array<double, 6> numbers{};
        std::size_t count = 0;
        std::size_t next = at + 1;
        const std::size_t open = text.find('(', at);
        const std::size_t close = open == std::string_view::npos ? open : text.find(')', open);
        if (close != std::string_view::npos) {
            bool tooMany = false;
            for (std::size_t p = open; p < close;) {
                if (text[p] == '-' || text[p] == '+' || text[p] == '.' || digit(text[p])) {
                    if (count == function->most) {
                        tooMany = true;
                        break;
                    }
                    // A sign or a second point starts a new number: "10-5" gives 10 and -5. The
                    // character tested above is consumed each time, so the loop moves on.
                    numbers[count++] = svgNumber(text, p);
                } else {
                    ++p;
                }
            }
            if (tooMany) {  // the rasteriser skips the function, one character on
                ++at;
                continue;
            }
            next = close;
        }
        SvgMatrix step;
        const std::string_view name = function->name;
        if (name == "matrix") {
            // Too few numbers void the whole list, while too many only skip the one function
            // above.
            if (count != 6) return std::nullopt;
            step = {numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]};
        } else if (name == "translate") {
            if (count == 0) return std::nullopt;
            step.e = numbers[0];
            step.f = count == 2 ? numbers[1] : 0;
        } else if (name == "scale") {
            if (count == 0) return std::nullopt;
            step.a = numbers[0];
            step.d = count == 2 ? numbers[1] : numbers[0];
        } else if (name == "rotate") {
            if (count != 1 && count != 3) return std::nullopt;
            const double angle = asFloat(numbers[0] / 180 * std::numbers::pi);
            const double cx = count == 3 ? numbers[1] : 0;
            const double cy = count == 3 ? numbers[2] : 0;
            const SvgMatrix turn{std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 0, 0};
            // Moves the centre to the origin, turns and moves back: with rotate(90 10 0) the point
            // (11, 0) goes to (1, 0), (0, 1) and (10, 1).
            step = SvgMatrix{1, 0, 0, 1, -cx, -cy}.then(turn).then({1, 0, 0, 1, cx, cy});
        } else {
            if (count == 0) return std::nullopt;
            const double slant = std::tan(asFloat(numbers[0] / 180 * std::numbers::pi));
            if (name == "skewX")
                step.c = slant;
            else
                step.b = slant;
        }
        // The function written last acts first on a point: "translate(10) scale(2)" takes x = 3 to
        // 6, then to 16.
        whole = step.then(whole);
        at = next;
    }
    return whole;
}

}  // namespace orchard::platform
