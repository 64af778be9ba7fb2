#pragma once
// The autoplay bot: plays the level of the running "play" scene to its end
// with one strategy, drawing each chain with the pointer as a player would,
// on a board at rest.

#include "Player.h"
#include "Strategy.h"

namespace orchard::game {
class GameSession;
}

namespace orchard::autoplay {

struct GameResult {
    /// The level was decided (win or game-over panel) within the frame bound.
    bool decided = false;
    bool won = false;
    /// 1..3 for a won level, 0 otherwise.
    int stars = 0;
    int score = 0;
    int targetScore = 0;
    /// Chains drawn (released), of any length.
    int chains = 0;
    /// Frames run from the bot's start to the decision.
    int frames = 0;
};

/// Plays the play scene that `player` runs, from before or after its start
/// delay, until the level is decided or `maxFrames` have run.
GameResult playLevel(Player& player, Strategy strategy, int maxFrames);

}  // namespace orchard::autoplay
