#pragma once
// The engine's one source of uniform random integers. Seedable, and giving the
// same sequence on every platform: the mapping from the generator's raw 32-bit
// output to a range is our own (the standard distributions differ between
// standard libraries).

#include <cstdint>
#include <random>

namespace orchard::engine {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) : generator_(seed) {}

    /// Restarts the sequence from `seed`.
    void seed(std::uint32_t seed) { generator_.seed(seed); }
    /// A uniform integer in [min, maxExclusive). Returns `min` when the range
    /// is empty (maxExclusive <= min).
    int range(int min, int maxExclusive);

private:
    std::mt19937 generator_;
};

}  // namespace orchard::engine
