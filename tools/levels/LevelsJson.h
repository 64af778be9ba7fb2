#pragma once
// The level list as JSON, for people looking into a save.

#include <nlohmann/json.hpp>

#include "game/levels/LevelRecord.h"

namespace orchard::tools {

/// One object per record, in list order, with the record's 11 members as keys
/// in declaration order. A LimitTime that is not a finite number shows as null.
nlohmann::ordered_json levelsToJson(const game::LevelList& records);

}  // namespace orchard::tools
