/*
 * Measures how far an image's viewBox, transforms and stroke widths would enlarge or move its
 * shapes, and answers with a sentence when a bound is passed. The root tag is read into a Frame
 * and its viewBox judged alone; then the tags go in document order through a ScaleCheck, which
 * keeps a stack of inherited state and measures each shape against the Frame. The Frame must be
 * complete before that walk, since the limits depend on the image's size.
 */
#include "platform/ads/ImageScale.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/SvgNumbers.h"
#include "platform/SvgTags.h"

namespace orchard::platform::ads {
namespace {

/// What a group passes on to what it holds, as the rasteriser keeps it.
struct Inherited {
    SvgMatrix transform;
    /// In user units; the rasteriser's default.
    double strokeWidth = 1;
};

/// The image as a whole: its size in px and its viewBox's mapping onto it.
struct Frame {
    double size = 0;
    /// The viewBox's sides (0 without one), for stroke widths in %.
    double viewSide = 0;
    SvgMatrix view;
};

bool within(double value, double most) { return value <= most; }  // false for NaN as well

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Follows the groups as tags open and close. The bottom stack entry lies outside every group and
// is never popped, so back() stays valid. The Frame is held by reference and must outlive this
// object.
class ScaleCheck {
public:
    explicit ScaleCheck(const Frame& frame) : frame_(frame), stack_(1) {}

    void start(const SvgTag& tag) {
        if (!fault_.empty()) return;
        // Refused because only attributes are applied here: what a sheet sets would go unmeasured.
        if (tag.name == "style") {
            fault_ = "image has a style sheet";
            return;
        }
        // Comes before the defs test, so that gradients inside defs are checked too.
        if (tag.name == "linearGradient" || tag.name == "radialGradient") {
            for (const auto& [name, value] : tag.attributes)
                if (name == "gradientTransform") checkGradient(value);
            return;
        }
        if (tag.name == "defs") inDefs_ = true;
        if (inDefs_) return;  // the rasteriser reads only gradients there
        if (tag.name == "svg") {
            apply(tag, stack_.back());
        } else if (tag.name == "g") {
            // The stack holds one entry more than there are open groups: with 100 open its size is
            // 101, so the 101st is refused.
            if (stack_.size() > kMaxGroupDepth) {
                fault_ = "image nests groups more than " + std::to_string(kMaxGroupDepth) + " deep";
                return;
            }
            stack_.push_back(stack_.back());
            apply(tag, stack_.back());
        } else {
            // A copy, so that one shape's attributes do not reach its siblings. Tags of any other
            // name are measured here too, drawn or not.
            Inherited shape = stack_.back();
            apply(tag, shape);
            checkShape(shape);
        }
    }

    void end(std::string_view name) {
        if (name == "g" && stack_.size() > 1) stack_.pop_back();
        if (name == "defs") inDefs_ = false;
    }

    const std::string& fault() const { return fault_; }

private:
    /// The attributes of `tag` as the rasteriser applies them to `state`, in order.
    void apply(const SvgTag& tag, Inherited& state) {
        for (const auto& [name, value] : tag.attributes) applyOne(name, value, state, 0);
    }

    void applyOne(std::string_view name, std::string_view value, Inherited& state, int styleDepth) {
        if (name == "style") {
            // A style may hold a style item of its own; four levels are read and deeper ones
            // ignored, which bounds the recursion.
            if (styleDepth < 4) applyStyle(value, state, styleDepth + 1);
        } else if (name == "transform") {
            // The new transform acts first and the inherited one after it, so coordinates pass
            // through the innermost group before the outer ones. Transforms accumulate, whereas a
            // later stroke width replaces an earlier one.
            const std::optional<SvgMatrix> transform = svgTransform(value);
            if (!transform)
                fault_ = "image has a transform with numbers missing";
            else
                state.transform = transform->then(state.transform);
        } else if (name == "stroke-width") {
            const std::optional<double> width = userUnits(svgLength(value));
            if (!width)
                fault_ = "image has a stroke width in em or ex";
            else
                state.strokeWidth = *width;
        }
    }

    /// `name: value; ...`, each trimmed, each part cut at 511 characters, as the rasteriser reads them.
    void applyStyle(std::string_view style, Inherited& state, int styleDepth) {
        std::size_t at = 0;
        while (at < style.size()) {
            while (at < style.size() && blank(style[at])) ++at;
            const std::size_t start = at;
            while (at < style.size() && style[at] != ';') ++at;
            std::string_view item = style.substr(start, at - start);
            while (!item.empty() && blank(item.back())) item.remove_suffix(1);
            // Without a colon the whole item is the name and the value is empty; substr would
            // throw on npos. From " stroke-width : 2pt ;" come the name "stroke-width" and the
            // value "2pt".
            const std::size_t colon = std::min(item.find(':'), item.size());
            std::string_view name = item.substr(0, colon);
            while (!name.empty() && blank(name.back())) name.remove_suffix(1);
            std::string_view value = item.substr(colon);
            while (!value.empty() && (value.front() == ':' || blank(value.front()))) value.remove_prefix(1);
            applyOne(name.substr(0, 511), value.substr(0, 511), state, styleDepth);
            if (at < style.size()) ++at;
        }
    }

    /// A stroke width in user units; none for a unit that hangs on the font size.
    std::optional<double> userUnits(const SvgLength& length) const {
        using Unit = SvgLength::Unit;
        switch (length.unit) {
        case Unit::user:
        case Unit::px:
            return length.value;
        case Unit::pt:
            return length.value / 72 * 96;
        case Unit::pc:
            return length.value / 6 * 96;
        case Unit::mm:
            return length.value / 25.4 * 96;
        case Unit::cm:
            return length.value / 2.54 * 96;
        case Unit::in:
            return length.value * 96;
        case Unit::percent:
            // Takes the larger side: 50% with a viewBox side of 200 and an image size of 100 gives
            // 100 units.
            return length.value / 100 * std::max(frame_.viewSide, frame_.size);
        case Unit::em:
        case Unit::ex:
            break;
        }
        return std::nullopt;
    }

    void checkShape(const Inherited& shape) {
        // When apply() failed on this tag the state is incomplete, so its message stands and
        // nothing is measured.
        if (!fault_.empty()) return;
        const SvgMatrix onImage = shape.transform.then(frame_.view);
        // Scale is judged at the largest drawing, shift and stroke at the declared size. For a
        // size of 64 the factor 4096 / 64 is 64, so at most 156.25 declared px a unit pass, with
        // shifts up to 6400 px and strokes up to 128 px.
        if (!within(onImage.largestScale() * kLargestDrawnSide / frame_.size, kMaxPixelsPerUnit))
            fault_ = "image scales a shape to more than " + std::to_string(static_cast<int>(kMaxPixelsPerUnit)) +
                     " px a unit";
        else if (!within(onImage.largestShift(), kMaxImageShift * frame_.size))
            fault_ =
                "image moves a shape more than " + std::to_string(static_cast<int>(kMaxImageShift)) + " times its size";
        else if (!within(std::abs(shape.strokeWidth) * onImage.strokeScale(), kMaxStrokeWidth * frame_.size))
            fault_ = "image has a stroke wider than " + std::to_string(static_cast<int>(kMaxStrokeWidth)) +
                     " times its size";
    }

    // Judged by itself, without the surrounding groups or the viewBox.
    void checkGradient(std::string_view value) {
        const std::optional<SvgMatrix> transform = svgTransform(value);
        if (!transform)
            fault_ = "image has a transform with numbers missing";
        else if (!within(transform->largestScale() * kLargestDrawnSide / frame_.size, kMaxPixelsPerUnit) ||
                 !within(transform->largestShift(), kMaxImageShift * frame_.size))
            fault_ = "image has a gradient transform beyond its bounds";
    }

    const Frame& frame_;
    std::vector<Inherited> stack_;
    bool inDefs_ = false;
    std::string fault_;
};

/// The four numbers of a viewBox as the rasteriser reads them.
std::array<double, 4> viewBoxNumbers(std::string_view text) {
    std::array<double, 4> numbers{};
    std::size_t at = 0;
    for (double& number : numbers) {
        while (at < text.size() && (blank(text[at]) || text[at] == '%' || text[at] == ',')) ++at;
        number = svgNumber(text, at);
    }
    return numbers;
}

}  // namespace

std::string imageScaleFault(std::string_view svg) {
    const std::optional<SvgTag> root = firstSvgTag(svg);
    if (!root) return "image must have exactly one <svg> element";
    Frame frame;
    double width = 0;
    double height = 0;
    std::optional<std::string_view> viewBox;
    for (const auto& [name, value] : root->attributes) {
        if (name == "width") width = svgLength(value).value;
        if (name == "height") height = svgLength(value).value;
        if (name == "viewBox") viewBox = value;  // the last one given counts
    }
    // Negated so that NaN is refused too; from here on, divisions by frame.size have a divisor of
    // at least 1.
    if (!(width >= 1 && height >= 1)) return "image must be at least 1 px wide and high";
    frame.size = std::max(width, height);
    if (viewBox) {
        if (!svgViewBox(*viewBox)) return "image needs a viewBox of four finite numbers";
        const auto [x, y, w, h] = viewBoxNumbers(*viewBox);
        if (!(w > 0 && h > 0)) return "image needs a viewBox of positive width and height";
        // The larger ratio serves both axes, so neither is underestimated: a 100 by 50 image with
        // a 10 by 10 viewBox gets 10, not 5. A 64 px square with a viewBox side of 0.1 gets 640,
        // or 40960 at the largest drawing, and is refused.
        const double scale = std::max(width / w, height / h);
        frame.viewSide = std::max(w, h);
        frame.view = {scale, 0, 0, scale, -x * scale, -y * scale};
        if (!within(scale * kLargestDrawnSide / frame.size, kMaxPixelsPerUnit) ||
            !within(frame.view.largestShift(), kMaxImageShift * frame.size))
            return "image has a viewBox that scales or moves it beyond its bounds";
    }
    ScaleCheck check(frame);
    // The callback reports after each tag whether the image is still without fault, so the walk
    // can end early.
    forEachSvgTag(
        svg,
        [&check](const SvgTag& tag) {
            check.start(tag);
            return check.fault().empty();
        },
        [&check](std::string_view name) { check.end(name); });
    return check.fault();
}

}  // namespace orchard::platform::ads
