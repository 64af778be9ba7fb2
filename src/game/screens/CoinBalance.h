#pragma once
// The player's coin balance, kept as the stored preference "Coins".

#include <cstdint>

namespace orchard::engine {
class Component;
}

namespace orchard::game {

/// Stored "Coins" (default 0); 0 without stored preferences.
int storedCoins(const engine::Component& screen);
/// `coins` + `earned`, held at the ends of the 32-bit range instead of wrapping.
std::int32_t addCoins(std::int32_t coins, std::int32_t earned);

}  // namespace orchard::game
