/*
 * Decides from a request's running number whether it is filled, and parses the text setting that
 * picks the mode. Parsing is strict: text that does not match one of the forms completely gives no
 * value.
 */
#include "platform/ads/AdFill.h"

#include <charconv>

namespace orchard::platform::ads {

bool AdFill::fills(std::uint64_t request) const {
    switch (mode) {
    case Mode::Always:
        return true;
    case Mode::EveryNth:
        // With every = 3, requests 3, 6 and 9 are filled; the test for 0 avoids a division by
        // zero.
        return every > 0 && request % every == 0;
    case Mode::Never:
    case Mode::Fail:
        return false;
    }
    return false;
}

std::optional<AdFill> parseAdFill(std::string_view text) {
    AdFill fill;
    if (text == "always") return fill;
    if (text == "never") {
        fill.mode = AdFill::Mode::Never;
        return fill;
    }
    constexpr std::string_view kEvery = "every ";
    constexpr std::string_view kFail = "fail ";
    if (text.starts_with(kEvery)) {
        const std::string_view number = text.substr(kEvery.size());
        std::uint32_t every = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), every);
        // The end check rejects trailing text such as "every 3x"; a number too large for 32 bits
        // sets error.
        if (error != std::errc() || end != number.data() + number.size() || every < 1 || every > 1000000)
            return std::nullopt;
        fill.mode = AdFill::Mode::EveryNth;
        fill.every = every;
        return fill;
    }
    if (text.starts_with(kFail) && text.size() > kFail.size()) {
        fill.mode = AdFill::Mode::Fail;
        fill.message = std::string(text.substr(kFail.size()));
        return fill;
    }
    return std::nullopt;
}

}  // namespace orchard::platform::ads
