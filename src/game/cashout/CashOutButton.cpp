/*
 * Switches scenes by name when the button's bound action fires.
 */
#include "game/cashout/CashOutButton.h"

#include "engine/SceneManager.h"

namespace orchard::game {

void CashOutButton::open() { scenes().load("cashout"); }

}  // namespace orchard::game
