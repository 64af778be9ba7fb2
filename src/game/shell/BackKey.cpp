/*
 * Polls input in update and resolves the button handle only on a press.
 */
#include "game/shell/BackKey.h"

#include "engine/Input.h"
#include "engine/ui/Button.h"

namespace orchard::game {

void BackKey::update() {
    if (!input().backWentDown()) return;
    if (engine::ui::Button* back = button.get()) back->click();
}

}  // namespace orchard::game
