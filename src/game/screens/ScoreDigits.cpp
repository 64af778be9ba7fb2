#include "game/screens/ScoreDigits.h"

#include <cstddef>
#include <string>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace orchard::game {

namespace {

/// Moves the places of `row` so that its first `digits` places stand centred
/// on x = 0 of their parent, keeping the spacing the scene gives places 0 and
/// 1. A row without both of those is left where the scene put it.
void centre(const DigitRow& row, int digits) {
    const engine::SpriteRenderer* ones = row[0].get();
    const engine::SpriteRenderer* tens = row[1].get();
    if (ones == nullptr || tens == nullptr) return;
    const float spacing = ones->gameObject().localPosition().x - tens->gameObject().localPosition().x;
    const float middle = static_cast<float>(digits - 1) / 2.0f;
    for (std::size_t place = 0; place < row.size(); ++place) {
        engine::SpriteRenderer* digitPlace = row[place].get();
        if (digitPlace == nullptr) continue;
        engine::GameObject& object = digitPlace->gameObject();
        engine::Vec3 position = object.localPosition();
        position.x = (middle - static_cast<float>(place)) * spacing;
        object.setLocalPosition(position);
    }
}

}  // namespace

void showScore(int score, const DigitRow& row, const DigitSprites& digitSprites) {
    if (score < 0 || score > 99999) return;
    int digits = 1;
    for (int rest = score / 10; rest > 0; rest /= 10) ++digits;
    int rest = score;
    for (std::size_t place = 0; place < row.size(); ++place) {
        const int digit = rest % 10;
        rest /= 10;
        engine::SpriteRenderer* digitPlace = row[place].get();
        if (digitPlace == nullptr) continue;
        digitPlace->sprite = digitSprites[static_cast<std::size_t>(digit)];
        if (place > 0) digitPlace->setEnabled(static_cast<int>(place) < digits);
    }
    centre(row, digits);
}

void showNumberText(const engine::ComponentHandle<engine::ui::Text>& text, int value) {
    if (engine::ui::Text* widget = text.get()) widget->text = std::to_string(value);
}

}  // namespace orchard::game
