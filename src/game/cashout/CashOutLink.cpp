/*
 * Loads the "cashout" scene when the scene action "Open" runs.
 */
#include "game/cashout/CashOutLink.h"

#include "engine/SceneManager.h"

namespace orchard::game {

void CashOutLink::Open() { scenes().load("cashout"); }

}  // namespace orchard::game
