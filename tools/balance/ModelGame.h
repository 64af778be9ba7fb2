#pragma once
// One game of the balance report played on the rules model alone: the level
// in play (model::LevelInPlay) takes the first fill, the bot's chains, the
// powers, the leaving pieces and the refills as the play scene gives them,
// drawing from one random source seeded like the scene's, in the scene's
// order; the time model (TimeModel.h) says how many frames each chain takes
// where the scene lets the pieces fall under gravity.

#include <cstdint>

#include "game/levels/LevelRecord.h"
#include "GameSetup.h"

namespace orchard::balance {

/// Plays `record` with `seed` and `strategy` on the model, from the start
/// delay to the decision once its time is up. The same arguments always give
/// the same game.
autoplay::GameResult playModelLevel(const game::LevelRecord& record, std::uint32_t seed, autoplay::Strategy strategy);

/// Plays `setup` (a level of the default table) on the model.
/// @throws std::invalid_argument when the default table has no such level.
GameRecord playModel(const GameSetup& setup);

}  // namespace orchard::balance
