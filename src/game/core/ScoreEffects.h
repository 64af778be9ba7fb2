#pragma once
// Scoring effects that go with a released chain and with a cleared piece.
// A component type without fields; its operations are class-level.

#include <span>

#include "engine/Component.h"
#include "engine/ObjectHandle.h"

namespace orchard::engine {
class GameObject;
}

namespace orchard::game {

class GameSession;

class ScoreEffects : public engine::Component {
public:
    /// The bonus of a released chain of `chainLength` pieces: the release sound
    /// (entry 1 of `sounds`, while sound is on, removed after 1.2 s) from 2
    /// pieces on; from 6 pieces on also a bonus effect from `effects`
    /// (entry 0 for 6..9, entry 1 from 10; removed after 0.7 s), 100 or 200
    /// points added to the level score of `game` at once, and one plain, unselected
    /// piece not being cleared turned into power 1 (6..9), 2 (10..14) or 3
    /// (15 on), when there is one. A missing template shows nothing; the
    /// points and the power piece are the same.
    static void releaseBonus(GameSession& game, std::span<const engine::ObjectHandle> effects, int chainLength,
                             std::span<const engine::ObjectHandle> sounds);

    /// The score effect of the cleared piece `pieceObject` carrying `points` points:
    /// switches off its renderer, destroys its third child, attaches a copy of
    /// `effects` entry 2 (20 points), 1 (10) or 0 (anything else) without
    /// moving it (so it shows where the template stands in the world), and a
    /// copy of `starEffect` at the piece's placement. Parts the scene lacks
    /// are skipped.
    static void showPiecePoints(int points, engine::GameObject& pieceObject,
                                std::span<const engine::ObjectHandle> effects, const engine::ObjectHandle& starEffect);
};

}  // namespace orchard::game
