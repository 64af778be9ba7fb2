#pragma once
// Numbers, lengths and transforms of SVG text read the way the rasteriser
// behind SDL_image reads them, so that a bound checked here holds for what it
// draws. Its reading is not the standard one: it keeps only the first 63
// characters of a number, reads the whole-number and fraction digits as 64-bit
// integers that stop growing at their largest value, and a transform function
// with too few numbers leaves some of its matrix unset. Where the rasteriser's
// result is undefined, the reading here says so.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace orchard::platform {

/// The number starting at `text[at]`, as the rasteriser reads it (0 where no
/// digit follows a sign or point); `at` moves past all of it. A value beyond
/// float is infinite, as there.
double svgNumber(std::string_view text, std::size_t& at);

/// A length as the rasteriser reads it: a number and a unit.
struct SvgLength {
    enum class Unit { user, px, pt, pc, mm, cm, in, em, ex, percent };
    double value = 0;
    Unit unit = Unit::user;
};

/// The length at the start of `text`, as the rasteriser reads it.
SvgLength svgLength(std::string_view text);

/// A 2D affine transform as the rasteriser keeps one: a point (x, y) becomes
/// (x*a + y*c + e, x*b + y*d + f).
struct SvgMatrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    /// This transform applied first, then `then`.
    SvgMatrix then(const SvgMatrix& after) const;
    /// Largest |a|, |b|, |c|, |d| (infinite when one is not a number).
    double largestScale() const;
    /// Largest |e|, |f| (infinite when one is not a number).
    double largestShift() const;
    /// At least as large as the average scale the rasteriser gives stroke widths.
    double strokeScale() const;
};

/// A `transform` value (a list of matrix, translate, scale, rotate, skewX and
/// skewY) as the rasteriser reads it; none when it would use a number it never
/// read (a function with too few numbers).
std::optional<SvgMatrix> svgTransform(std::string_view text);

}  // namespace orchard::platform
