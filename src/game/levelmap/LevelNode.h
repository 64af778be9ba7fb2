#pragma once
// What a level node on the level map tells the level select screen when tapped.

#include <cstdint>

#include "engine/Component.h"

namespace orchard::game {

/// Carried by every level node: the level and lock state of the record the
/// node shows, set by the level map on each copy of the node template. No
/// scene sets them, so they are not scene fields.
class LevelNode : public engine::Component {
public:
    std::int32_t level = 0;
    /// The record's `locked` at the time the node was placed.
    bool locked = false;
};

}  // namespace orchard::game
