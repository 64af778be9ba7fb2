/*
 * Swaps a cleared piece's own picture for a points effect and a star. Both copies are attached to
 * the piece object, so it stays in the world with its renderer off instead of being destroyed.
 */
#include "game/board/PiecePoints.h"

#include <cstddef>

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/World.h"

namespace orchard::game {

void showPiecePoints(int points, engine::GameObject& pieceObject, std::span<const engine::ObjectHandle> effects,
                     const engine::ObjectHandle& starEffect) {
    // Each part is a look of its own: whatever the scene lacks is skipped,
    // the rest is shown.
    engine::World& world = pieceObject.world();
    if (auto* renderer = pieceObject.getComponent<engine::Renderer>()) renderer->setEnabled(false);
    if (engine::GameObject* thirdChild = pieceObject.child(2)) world.destroy(*thirdChild);

    // There is no fallback to a lower entry: with two effects, 20 points asks for entry 2 and
    // shows no score effect.
    const std::size_t effectIndex = points == 20 ? 2 : points == 10 ? 1 : 0;
    const engine::GameObject* effect = effectIndex < effects.size() ? effects[effectIndex].get() : nullptr;
    if (effect != nullptr) world.instantiate(*effect, pieceObject, true);
    if (const engine::GameObject* star = starEffect.get())
        world.instantiate(*star, pieceObject.worldPosition(), pieceObject.worldRotation(), pieceObject);
}

}  // namespace orchard::game
