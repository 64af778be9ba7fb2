#pragma once
// The look of a cleared piece's points: its own picture goes, a score effect
// and the star show in its place.

#include <span>

#include "engine/ObjectHandle.h"

namespace orchard::engine {
class GameObject;
}

namespace orchard::game {

/// The score effect of the cleared piece `pieceObject` carrying `points` points:
/// switches off its renderer, destroys its third child, attaches a copy of
/// `effects` entry 2 (20 points), 1 (10) or 0 (anything else) without
/// moving it (so it shows where the template stands in the world), and a
/// copy of `starEffect` at the piece's placement. Parts the scene lacks
/// are skipped.
void showPiecePoints(int points, engine::GameObject& pieceObject, std::span<const engine::ObjectHandle> effects,
                     const engine::ObjectHandle& starEffect);

}  // namespace orchard::game
