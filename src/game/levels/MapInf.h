#pragma once
// What a level node on the level map tells the level select screen when tapped.

#include <cstdint>

namespace orchard::game {

/// Level and lock state of the record a level node shows, copied when the node is placed.
struct MapInf {
    std::int32_t Level = 0;
    bool Locked = false;
};

}  // namespace orchard::game
