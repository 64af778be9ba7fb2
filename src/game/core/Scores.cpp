#include "game/core/Scores.h"

#include <cstddef>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "game/board/Fruit.h"
#include "game/core/GlobalValues.h"
#include "game/shell/TraverseScreenScript.h"

namespace orchard::game {

namespace {

/// The template at `index`, or nullptr when the entry is missing or empty.
engine::GameObject* entry(std::span<const engine::ObjectHandle> templates, std::size_t index) {
    return index < templates.size() ? templates[index].get() : nullptr;
}

/// A piece that may become a power piece: plain, not in a chain, not being cleared.
bool canTakePower(const engine::ObjectHandle& handle) {
    const Fruit* piece = Fruit::of(handle);
    return piece != nullptr && !piece->isSelected && !piece->isDestroy && piece->FruitPower == 0;
}

/// Turns one random qualifying piece of the board into power `power`. Indices
/// are drawn over the whole list until a qualifying piece comes up, which is
/// uniform over the qualifying ones; when none qualifies nothing is drawn,
/// since the drawing would never end.
void convertOnePiece(int power, engine::Random& random) {
    const std::vector<engine::ObjectHandle>& board = GlobalValues::FruitMap;
    bool anyQualifies = false;
    for (const engine::ObjectHandle& handle : board) anyQualifies = anyQualifies || canTakePower(handle);
    if (!anyQualifies) return;
    const int size = static_cast<int>(board.size());
    for (;;) {
        const engine::ObjectHandle& handle = board[static_cast<std::size_t>(random.range(0, size))];
        if (canTakePower(handle)) {
            Fruit::of(handle)->FruitPower = power;
            return;
        }
    }
}

}  // namespace

void Scores::ScoreBonusSpawn(std::span<const engine::ObjectHandle> ObjAnimation, int temp,
                             std::span<const engine::ObjectHandle> soundeff) {
    const int n = temp;
    if (n < 2) return;

    if (TraverseScreenScript::isMusic) {
        engine::GameObject* releaseSound = entry(soundeff, 1);
        if (releaseSound == nullptr) return;
        engine::World& world = releaseSound->world();
        world.destroy(world.instantiate(*releaseSound), 1.2f);
    }

    std::size_t effectIndex = 0;
    int bonus = 0;
    int power = 0;
    if (n >= 6 && n <= 9) {
        effectIndex = 0;
        bonus = 100;
        power = 1;
    } else if (n >= 10 && n <= 14) {
        effectIndex = 1;
        bonus = 200;
        power = 2;
    } else if (n >= 15) {
        effectIndex = 1;
        bonus = 200;
        power = 3;
    } else {
        return;
    }

    engine::GameObject* effect = entry(ObjAnimation, effectIndex);
    if (effect == nullptr) return;
    engine::World& world = effect->world();
    world.destroy(world.instantiate(*effect), 0.7f);
    GlobalValues::Score += bonus;
    convertOnePiece(power, world.engine().random());
}

void Scores::ScoreEffectSpawn(int Scrore, engine::GameObject& obj, std::span<const engine::ObjectHandle> ObjAnimation,
                              const engine::ObjectHandle& StarEffect) {
    engine::World& world = obj.world();

    engine::Renderer* renderer = obj.getComponent<engine::Renderer>();
    if (renderer == nullptr) return;
    renderer->setEnabled(false);

    engine::GameObject* thirdChild = obj.child(2);
    if (thirdChild == nullptr) return;
    world.destroy(*thirdChild);

    const std::size_t effectIndex = Scrore == 20 ? 2 : Scrore == 10 ? 1 : 0;
    engine::GameObject* effect = entry(ObjAnimation, effectIndex);
    if (effect == nullptr) return;
    world.instantiate(*effect, obj, true);

    engine::GameObject* star = StarEffect.get();
    if (star == nullptr) return;
    world.instantiate(*star, obj.worldPosition(), obj.worldRotation(), obj);
}

}  // namespace orchard::game
