#pragma once
// Level records made by tests, for the play state and the whole play scene.

#include <memory>

#include "game/levels/LevelRecord.h"

namespace orchard::game::test {

/// A level record with kinds 1..5 and nothing special on its board.
std::shared_ptr<LevelRecord> makeLevel(int level, int targetScore = 1000, float limitTime = 60.0f);
/// A level list holding only `map`.
std::shared_ptr<LevelList> listOf(std::shared_ptr<LevelRecord> map);

}  // namespace orchard::game::test
