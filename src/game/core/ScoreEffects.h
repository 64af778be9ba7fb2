#pragma once
// Scoring effects that go with a released chain.
// A component type without fields; its operations are class-level.

#include <span>

#include "engine/Component.h"
#include "engine/ObjectHandle.h"

namespace orchard::engine {
class Random;
}  // namespace orchard::engine

namespace orchard::game {

class GameSession;

class ScoreEffects : public engine::Component {
public:
    /// The bonus of a released chain of `chainLength` pieces: the release sound
    /// (entry 1 of `sounds`, while sound is on, removed after 1.2 s) from 2
    /// pieces on; from 6 pieces on also a bonus effect from `effects`
    /// (entry 0 for 6..9, entry 1 from 10; removed after 0.7 s), 100 or 200
    /// points added to the level score of `game` at once, and one plain, unselected
    /// piece not being cleared turned into an area (6..9), line (10..14) or
    /// cross power (15 on), when there is one, drawn with `random`
    /// (model::LevelInPlay::releaseBonus). A missing template shows nothing; the
    /// points and the power piece are the same.
    static void releaseBonus(GameSession& game, engine::Random& random, std::span<const engine::ObjectHandle> effects,
                             int chainLength, std::span<const engine::ObjectHandle> sounds);
};

}  // namespace orchard::game
