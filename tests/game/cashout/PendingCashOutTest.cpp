// The pending request in the stored preferences, read back as a later start
// finds it: a sound record is taken off once, never below 0; a record that
// a damaged or edited file makes unusable is dropped without touching coins.

#include <gtest/gtest.h>

#include "../../platform/TempFolder.h"
#include "game/cashout/PendingCashOut.h"
#include "game/session/CoinBalance.h"
#include "platform/Preferences.h"

namespace orchard::game {
namespace {

struct LeftOver {
    const char* what;
    int id;
    int coins;
    int balance;
    int balanceAfter;
    bool settled;
};

class PendingAtStart : public ::testing::TestWithParam<LeftOver> {};

TEST_P(PendingAtStart, IsTakenOffOnceOrDropped) {
    platform::test::TempFolder folder;
    const auto file = platform::preferencesFile(folder.path());
    platform::test::writeFile(file, "{\"Coins\": " + std::to_string(GetParam().balance) +
                                        ", \"CashOutRequest\": " + std::to_string(GetParam().id) +
                                        ", \"CashOutRequestCoins\": " + std::to_string(GetParam().coins) + "}");
    platform::Preferences stored(file);
    CoinBalance balance;
    balance.keepIn(&stored);
    EXPECT_EQ(settleLeftOver(balance).has_value(), GetParam().settled);
    EXPECT_EQ(settleLeftOver(balance), std::nullopt) << "only once";
    const platform::Preferences reread(file);
    EXPECT_EQ(reread.getInt("Coins", -1), GetParam().balanceAfter);
    EXPECT_EQ(pendingCashOut(reread), std::nullopt);
    EXPECT_EQ(reread.getInt("CashOutRequest", -1), -1);
}

INSTANTIATE_TEST_SUITE_P(Records, PendingAtStart,
                         ::testing::Values(LeftOver{"Sound", 7, 100000, 250000, 150000, true},
                                           LeftOver{"NeverBelowZero", 7, 100000, 40000, 0, true},
                                           LeftOver{"NegativeCoins", 7, -500, 1000, 1000, false},
                                           LeftOver{"NoId", 0, 100000, 1000, 1000, false}),
                         [](const ::testing::TestParamInfo<LeftOver>& param) { return std::string(param.param.what); });

TEST(PendingCashOut, RequestIdsAreEightHexDigits) {
    EXPECT_EQ(requestIdText(0xC0FFEE), "00C0FFEE");
    EXPECT_EQ(requestIdText(0x7FFFFFFF), "7FFFFFFF");
    const int id = newRequestId();
    EXPECT_GE(id, 1);
}

}  // namespace
}  // namespace orchard::game
