#include "game/board/LevelNumbers.h"

#include <cstddef>

#include "engine/GameObject.h"
#include "game/session/GameSession.h"

namespace orchard::game {

namespace {

constexpr std::size_t kDigitCount = 5;
/// Local x of the score's units digit by the number of digits shown (1..5).
constexpr std::array<float, kDigitCount> kScoreUnitsX{1.57f, 1.65f, 1.73f, 1.81f, 1.89f};

/// The five decimal digits of `n`, units first. Numbers outside 0..99999
/// give digits outside 0..9, which have no sprite.
std::array<int, kDigitCount> splitDigits(int n) {
    return {n % 10, (n % 100) / 10, (n % 1000) / 100, (n % 10000) / 1000, n / 10000};
}

/// Gives `renderer` the sprite of `digit`; false when the digit has no
/// sprite or the renderer is gone.
bool drawDigit(const LevelNumbers::DigitRenderer& renderer, const std::array<engine::Sprite, 10>& sprites, int digit) {
    if (digit < 0 || digit >= static_cast<int>(sprites.size())) return false;
    engine::SpriteRenderer* target = renderer.get();
    if (target == nullptr) return false;
    target->sprite = sprites[static_cast<std::size_t>(digit)];
    return true;
}

}  // namespace

void LevelNumbers::describe(engine::FieldList<LevelNumbers>& fields) {
    fields.field("level", &LevelNumbers::levelDigits)
        .field("levelrender", &LevelNumbers::digitSprites)
        .field("targerScore", &LevelNumbers::targetDigits)
        .field("targerScoreRender", &LevelNumbers::extraDigitSprites)
        .field("scoreobj", &LevelNumbers::scoreDigits);
}

void LevelNumbers::start() {
    showLevel();
    showTarget();
}

void LevelNumbers::update() { showScore(session(*this).play.levelInPlay.score().points()); }

void LevelNumbers::showLevel() {
    const int shownLevel = session(*this).play.level;
    if (shownLevel <= 9) {
        drawDigit(levelDigits[0], digitSprites, shownLevel);
        return;
    }
    if (!drawDigit(levelDigits[0], digitSprites, shownLevel % 10)) return;
    drawDigit(levelDigits[1], digitSprites, shownLevel / 10);
}

void LevelNumbers::showTarget() {
    const int target = session(*this).play.targetScore;
    const auto digits = splitDigits(target);
    engine::SpriteRenderer* highest = targetDigits[4].get();
    if (highest == nullptr) return;
    const bool fiveDigits = target >= 10000;
    highest->gameObject().setActive(fiveDigits);
    const float unitsX = fiveDigits ? 0.3f : 0.15f;

    for (std::size_t i = 0; i < kDigitCount; ++i)
        if (!drawDigit(targetDigits[i], digitSprites, digits[i])) return;
    engine::GameObject& units = targetDigits[0]->gameObject();
    const engine::Vec3 at = units.worldPosition();
    units.setWorldPosition({unitsX, at.y, at.z});
}

void LevelNumbers::showScore(int score) {
    const auto digits = splitDigits(score);
    for (std::size_t i = 0; i < kDigitCount; ++i)
        if (!drawDigit(scoreDigits[i], digitSprites, digits[i])) return;

    // Entry i shows from 10^i on, so no leading zeros are drawn.
    scoreDigits[0]->setEnabled(true);
    std::size_t shown = 1;
    int threshold = 10;
    for (std::size_t i = 1; i < kDigitCount; ++i, threshold *= 10) {
        const bool visible = score >= threshold;
        scoreDigits[i]->setEnabled(visible);
        if (visible) ++shown;
    }
    engine::GameObject& units = scoreDigits[0]->gameObject();
    engine::Vec3 at = units.localPosition();
    at.x = kScoreUnitsX[shown - 1];
    units.setLocalPosition(at);
}

}  // namespace orchard::game
