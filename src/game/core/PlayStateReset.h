#pragma once
// Test support: the play state is class-level and lives for the whole run,
// so tests put it back to its first-use values between cases through this
// one function instead of reaching into fields.

namespace orchard::game {

/// Restores every class-level field of GlobalValues and Ads_Script, the refill
/// queue of fruitSpawn, TraverseScreenScript's registration and sound flag, and
/// the level map's list and selectMapMove::CurrentLvl to the values they have
/// on first use in a run.
void resetPlayStateForTests();

}  // namespace orchard::game
