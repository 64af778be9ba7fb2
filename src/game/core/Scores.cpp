#include "game/core/Scores.h"

#include <algorithm>
#include <cstddef>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "game/board/Fruit.h"
#include "game/core/GlobalValues.h"
#include "game/core/TimedCopy.h"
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
void convertOnePiece(int power) {
    const std::vector<engine::ObjectHandle>& board = GlobalValues::FruitMap;
    const auto qualifying = std::find_if(board.begin(), board.end(), canTakePower);
    if (qualifying == board.end()) return;
    engine::Random& random = qualifying->get()->world().engine().random();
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

    if (TraverseScreenScript::isMusic) spawnTimedCopy(entry(soundeff, 1), kSoundLifetime);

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

    spawnTimedCopy(entry(ObjAnimation, effectIndex), kBonusEffectLifetime);
    GlobalValues::Score += bonus;
    convertOnePiece(power);
}

void Scores::ScoreEffectSpawn(int Scrore, engine::GameObject& obj, std::span<const engine::ObjectHandle> ObjAnimation,
                              const engine::ObjectHandle& StarEffect) {
    // Each part is a look of its own: whatever the scene lacks is skipped,
    // the rest is shown.
    engine::World& world = obj.world();
    if (auto* renderer = obj.getComponent<engine::Renderer>()) renderer->setEnabled(false);
    if (engine::GameObject* thirdChild = obj.child(2)) world.destroy(*thirdChild);

    const std::size_t effectIndex = Scrore == 20 ? 2 : Scrore == 10 ? 1 : 0;
    if (const engine::GameObject* effect = entry(ObjAnimation, effectIndex)) world.instantiate(*effect, obj, true);
    if (const engine::GameObject* star = StarEffect.get())
        world.instantiate(*star, obj.worldPosition(), obj.worldRotation(), obj);
}

}  // namespace orchard::game
