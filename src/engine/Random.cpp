#include "engine/Random.h"

namespace orchard::engine {

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection sampling keeps every value equally likely: raw values at or
    // above the last whole multiple of the span are drawn again.
    constexpr std::uint64_t kRawValues = std::uint64_t{1} << 32;
    const std::uint64_t limit = kRawValues - kRawValues % span;
    std::uint64_t raw = generator_();
    while (raw >= limit) raw = generator_();
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(raw % span));
}

}  // namespace orchard::engine
