#pragma once
// The hand and the clock the bot plays with: a front end that takes a
// pointer at world points and runs one frame at a time. The headless front
// end and the window both offer it, so a game of the report can be watched.

#include <vector>

#include "engine/Math.h"
#include "engine/ObjectHandle.h"

namespace orchard::engine {
class Engine;
}

namespace orchard::autoplay {

class Player {
public:
    virtual ~Player() = default;
    /// Runs one frame of the fixed frame time. @returns false when the front
    /// end has stopped (a closed window).
    virtual bool step() = 0;
    /// The pointer goes down, moves, goes up at a world point, seen in the next frame.
    virtual void press(engine::Vec2 world) = 0;
    virtual void move(engine::Vec2 world) = 0;
    virtual void release(engine::Vec2 world) = 0;
    /// The engine that runs the game, whose session the bot reads.
    virtual engine::Engine& engine() = 0;
};

/// Presses on the first piece, moves over each further one a frame apart,
/// then releases over the last, one frame after each. Follows the pieces by
/// handle, so a piece stays the one chosen should the board shift.
/// @throws std::logic_error when a piece of the drag is gone.
void dragThrough(Player& player, const std::vector<engine::ObjectHandle>& pieces);

}  // namespace orchard::autoplay
