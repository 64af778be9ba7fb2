#include "game/screens/ScoreDigits.h"

#include <cstddef>
#include <string>

#include "engine/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace orchard::game {

void showScore(int score, const DigitRow& renderer, const DigitSprites& number) {
    if (score < 0 || score > 99999) return;
    int rest = score;
    for (std::size_t place = 0; place < renderer.size(); ++place) {
        const int digit = rest % 10;
        rest /= 10;
        engine::SpriteRenderer* digitPlace = renderer[place].get();
        if (digitPlace == nullptr) continue;
        digitPlace->sprite = number[static_cast<std::size_t>(digit)];
        // Place p shows a digit once the score has p + 1 digits.
        int shownFrom = 1;
        for (std::size_t i = 0; i < place; ++i) shownFrom *= 10;
        if (place > 0) digitPlace->setEnabled(score >= shownFrom);
    }
}

void showNumberText(const engine::ComponentHandle<engine::ui::Text>& text, int value) {
    if (engine::ui::Text* widget = text.get()) widget->text = std::to_string(value);
}

}  // namespace orchard::game
