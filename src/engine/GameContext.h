#pragma once
// The slot an engine keeps for the game it runs: whatever the game holds for
// the whole run (its session), reached by the game's components through the
// engine as they reach the scene manager. The engine shares it with the app
// that made it and keeps it at least as long as itself; the engine never
// looks inside.

namespace orchard::engine {

class GameContext {
public:
    GameContext() = default;
    virtual ~GameContext() = default;
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;
};

}  // namespace orchard::engine
