#pragma once
// What a recorded or replayed game ended with, as the state file of
// `orchard --replay FILE --state OUT` holds it.

#include <string>

namespace orchard::engine {
class Engine;
}

namespace orchard::replay {

/// The game's state as one JSON object: "scene", "level", "score", "target",
/// "coins" (stored balance), "stars" (of the level in play once won, else 0),
/// "won", "lost" (the win or game-over panel is up). Keys sorted, so equal
/// states give equal text.
std::string gameStateJson(engine::Engine& engine);

/// Nothing is moving: no scene switch waits, and in "play" no chain is open,
/// no piece is falling or being cleared and no refill waits.
bool gameAtRest(engine::Engine& engine);

}  // namespace orchard::replay
