#pragma once
// A sprite (or texture) named as in assets/sprites: the name without extension.
// The front end's asset store turns names into images; our engine core only
// carries the names.

#include <string>

namespace orchard::engine {

struct Sprite {
    std::string name;

    /// True when no sprite is set (nothing is drawn).
    bool empty() const { return name.empty(); }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace orchard::engine
