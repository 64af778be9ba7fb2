#pragma once
// What a level node on the level map tells the level select screen when tapped.

#include <cstdint>

#include "engine/Component.h"
#include "engine/FieldList.h"

namespace orchard::game {

/// Carried by every level node: the level and lock state of the record the
/// node shows, set by the level map when it places the node.
class LevelNode : public engine::Component {
public:
    std::int32_t Level = 0;
    /// The record's locked at the time the node was placed.
    bool Locked = false;

    static void describe(engine::FieldList<LevelNode>& fields) {
        fields.field("Level", &LevelNode::Level).field("Locked", &LevelNode::Locked);
    }
};

}  // namespace orchard::game
