/*
 * Keeps no count of its own: reads and changes go straight to the borrowed preferences, and sums
 * are made in 64 bits before being clamped.
 */
#include "game/session/CoinBalance.h"

#include <algorithm>
#include <limits>

#include "platform/Preferences.h"

namespace orchard::game {

namespace {

constexpr const char* kCoinsKey = "Coins";

std::int32_t addCoins(std::int32_t coins, std::int32_t earned) {
    // Widened before adding: 2147483647 plus 10 would overflow 32 bits, but here it is clamped
    // back to 2147483647.
    const std::int64_t sum = std::int64_t{coins} + earned;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

int CoinBalance::amount() const { return stored_ != nullptr ? stored_->getInt(kCoinsKey, 0) : 0; }

void CoinBalance::add(std::int32_t earned) {
    if (stored_ != nullptr) stored_->setInt(kCoinsKey, addCoins(amount(), earned));
}

bool CoinBalance::take(int coins, const AlongSide& alongSide) {
    if (stored_ == nullptr) return false;
    AlongSide changes = alongSide;
    const std::int64_t left = std::int64_t{amount()} - coins;
    // Set after copying alongSide, so the balance wins over a "Coins" entry there. Taking 80 from
    // 50 stores 0, not -30.
    changes[kCoinsKey] = static_cast<int>(std::clamp<std::int64_t>(left, 0, std::numeric_limits<std::int32_t>::max()));
    return stored_->change(changes);
}

}  // namespace orchard::game
