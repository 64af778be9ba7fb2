/*
 * Reads the stored coin count and adds earnings to a balance. Neither function writes the
 * preference, so storing a new sum is left to the caller.
 */
#include "game/screens/CoinBalance.h"

#include <algorithm>
#include <limits>

#include "engine/Component.h"
#include "platform/Preferences.h"

namespace orchard::game {

int storedCoins(const engine::Component& screen) {
    const platform::Preferences* stored = screen.preferences();
    return stored != nullptr ? stored->getInt("Coins", 0) : 0;
}

std::int32_t addCoins(std::int32_t coins, std::int32_t earned) {
    // Summed in 64 bits because signed 32-bit overflow is undefined: 2147483647 + 5 gives
    // 2147483652 here, which the clamp brings down to 2147483647.
    const std::int64_t sum = std::int64_t{coins} + earned;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace orchard::game
