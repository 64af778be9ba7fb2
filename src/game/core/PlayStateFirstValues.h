#pragma once
// The values the play state starts a run with, named once: the field
// definitions of GlobalValues and the reset between tests are both made from
// them. Every field not named here starts at zero, false or empty.

#include "game/levels/Map.h"

namespace orchard::game {

/// The level number before any level is chosen.
inline constexpr int kFirstLevel = 1;
/// The fruit kinds before a level record is copied in.
inline constexpr FruitSet kFirstFruitCollect{1, 2, 3, 4, 8};

}  // namespace orchard::game
