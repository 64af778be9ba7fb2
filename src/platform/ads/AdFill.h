#pragma once
// How often the house network fills a request: always, never, every n-th
// request, or never with a given failure message (for trying the failure path).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orchard::platform::ads {

struct AdFill {
    enum class Mode { Always, Never, EveryNth, Fail };
    Mode mode = Mode::Always;
    /// EveryNth: requests 1..n-1 go unfilled, request n is filled, and so on. At least 1.
    std::uint32_t every = 1;
    /// Fail: the failed-load message of every request.
    std::string message;

    /// True when request number `request` (1 for the first) is filled.
    bool fills(std::uint64_t request) const;
};

/// Reads "always", "never", "every N" (N from 1 to 1000000) or "fail MESSAGE";
/// none for anything else.
std::optional<AdFill> parseAdFill(std::string_view text);

}  // namespace orchard::platform::ads
