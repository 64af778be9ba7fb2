#pragma once
// The class-level play state a run starts with, checked field by field
// against the values the game's rules give it.

namespace orchard::game::test {

/// Adds a failure for every field of GlobalValues, the refill queue and the
/// sound flag that does not hold its first value.
void expectFirstPlayState();

}  // namespace orchard::game::test
