#pragma once
// The five-digit score display of the game-over and win screens.

#include <array>

#include "engine/ObjectHandle.h"
#include "engine/Sprite.h"

namespace orchard::engine {
class SpriteRenderer;
}
namespace orchard::engine::ui {
class Text;
}

namespace orchard::game {

/// Five digit places: element 0 the ones digit up to element 4 the ten-thousands.
using DigitRow = std::array<engine::ComponentHandle<engine::SpriteRenderer>, 5>;
/// Digit sprites: element d shows the digit d.
using DigitSprites = std::array<engine::Sprite, 10>;

/// Shows `score` (0 to 99999) in `row` with the sprites `digitSprites`:
/// leading zeros are switched off, the ones place always stays on, so 0 shows
/// a single 0, and the shown digits are moved to stand centred on x = 0 of
/// their parent, spaced as the scene spaces places 0 and 1. A score outside
/// that range leaves the row as it is (the screens' text widgets still show
/// it, where the scene gives them). Places the scene left out are skipped.
void showScore(int score, const DigitRow& row, const DigitSprites& digitSprites);

/// Sets the text of `text` to the decimal form of `value`; nothing without a widget.
void showNumberText(const engine::ComponentHandle<engine::ui::Text>& text, int value);

}  // namespace orchard::game
