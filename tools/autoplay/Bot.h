#pragma once
// The autoplay bot: plays the level of the running "play" scene to its end
// with one strategy, drawing each chain with the pointer as a player would,
// on a board at rest.

#include <array>
#include <functional>
#include <vector>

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

/// How long one chain took in the scene, for a time model of the game.
struct ChainTiming {
    int members = 0;
    /// Frames of the drag, release included.
    int dragFrames = 0;
    /// Frames from the release until the bot drew the next chain.
    int restFrames = 0;
    /// Pieces that came into each column meanwhile (the refills).
    std::array<int, kColumns> refills{};
    /// The column of each refill, in the order they came.
    std::vector<int> refillOrder;
};

/// Told of every chain once the bot draws the next one (the last chain of a
/// game is not told).
using ChainObserver = std::function<void(const ChainTiming&)>;

/// Plays the play scene that `player` runs, from before or after its start
/// delay, until the level is decided or `maxFrames` have run; tells
/// `observe`, when given, how long each chain took.
GameResult playLevel(Player& player, Strategy strategy, int maxFrames, const ChainObserver& observe = {});

}  // namespace orchard::autoplay
