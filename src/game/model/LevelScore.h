#pragma once
// The score of the level in play. It changes only through the rules: a
// cleared piece's points, never leaving it below 0, and a long chain's bonus.

#include "game/model/ChainRules.h"

namespace orchard::game::model {

class LevelScore {
public:
    /// A level starts at 0.
    constexpr LevelScore() = default;
    /// A score standing at `points` already (a level picked up part-played).
    constexpr explicit LevelScore(int points) : points_(points) {}

    constexpr int points() const { return points_; }
    /// A cleared piece adds its `points`: see scoreAfterPiece.
    constexpr void addPiece(int points) { points_ = scoreAfterPiece(points_, points); }
    /// A long chain adds its bonus `points`: see scoreAfterBonus.
    constexpr void addBonus(int points) { points_ = scoreAfterBonus(points_, points); }

    friend constexpr bool operator==(LevelScore, LevelScore) = default;

private:
    int points_ = 0;
};

}  // namespace orchard::game::model
