#pragma once
// The session a run starts with, checked field by field against the values
// the game's rules give it.

namespace orchard::game {
class GameSession;
}

namespace orchard::game::test {

/// Adds a failure for every field of the play state, the ad state, the
/// refill queue and the sound flag of `game` that does not hold its first value.
void expectFirstPlayState(const GameSession& game);

}  // namespace orchard::game::test
