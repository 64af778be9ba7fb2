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
constexpr const char* kSentKey = "CashOutRequestSent";

const CoinBalance::AlongSide kNoRecord{{kIdKey, std::nullopt}, {kCoinsKey, std::nullopt}, {kSentKey, std::nullopt}};

}  // namespace

std::optional<PendingCashOut> pendingCashOut(const platform::Preferences& preferences) {
    // An older game's record has no mark; it took every record left over off.
    const PendingCashOut request{preferences.getInt(kIdKey, 0), preferences.getInt(kCoinsKey, 0),
                                 preferences.getInt(kSentKey, 1) != 0};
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
    return preferences.change({{kIdKey, request.id}, {kCoinsKey, request.coins}, {kSentKey, request.dataSent ? 1 : 0}});
}

bool recordDataSent(platform::Preferences& preferences) { return preferences.change({{kSentKey, 1}}); }

bool settleAccepted(CoinBalance& balance, const PendingCashOut& request) {
    return balance.take(request.coins, kNoRecord);
}

void dropPending(platform::Preferences& preferences) { preferences.change(kNoRecord); }

std::optional<PendingCashOut> settleLeftOver(CoinBalance& balance) {
    platform::Preferences* stored = balance.store();
    if (stored == nullptr) return std::nullopt;
    platform::Preferences& preferences = *stored;
    const std::optional<PendingCashOut> left = pendingCashOut(preferences);
    if (left && left->dataSent) {
        settleAccepted(balance, *left);
    } else if (left || preferences.getInt(kIdKey, 0) != 0 || preferences.getInt(kCoinsKey, 0) != 0 ||
               preferences.getInt(kSentKey, 0) != 0) {
        dropPending(preferences);
    }
    return left;
}

}  // namespace orchard::game
