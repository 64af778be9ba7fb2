#include "game/cashout/PendingCashOut.h"

#include <climits>
#include <cstdio>
#include <random>

#include "game/session/CoinBalance.h"
#include "platform/Preferences.h"

namespace orchard::game {
namespace {

constexpr const char* kIdKey = "CashOutRequest";
constexpr const char* kCoinsKey = "CashOutRequestCoins";

}  // namespace

std::optional<PendingCashOut> pendingCashOut(const platform::Preferences& preferences) {
    const PendingCashOut request{preferences.getInt(kIdKey, 0), preferences.getInt(kCoinsKey, 0)};
    if (request.id < 1 || request.coins < 1) return std::nullopt;
    return request;
}

int newRequestId() {
    std::random_device source;
    return static_cast<int>(std::uniform_int_distribution<unsigned>(1, INT_MAX)(source));
}

std::string requestIdText(int id) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(id));
    return text;
}

bool recordPending(platform::Preferences& preferences, const PendingCashOut& request) {
    return preferences.change({{kIdKey, request.id}, {kCoinsKey, request.coins}});
}

bool settleAccepted(CoinBalance& balance, const PendingCashOut& request) {
    return balance.take(request.coins, {{kIdKey, std::nullopt}, {kCoinsKey, std::nullopt}});
}

void dropPending(platform::Preferences& preferences) {
    preferences.change({{kIdKey, std::nullopt}, {kCoinsKey, std::nullopt}});
}

std::optional<PendingCashOut> settleLeftOver(CoinBalance& balance) {
    platform::Preferences* stored = balance.store();
    if (stored == nullptr) return std::nullopt;
    platform::Preferences& preferences = *stored;
    const std::optional<PendingCashOut> left = pendingCashOut(preferences);
    if (left) {
        settleAccepted(balance, *left);
    } else if (preferences.getInt(kIdKey, 0) != 0 || preferences.getInt(kCoinsKey, 0) != 0) {
        dropPending(preferences);
    }
    return left;
}

}  // namespace orchard::game
