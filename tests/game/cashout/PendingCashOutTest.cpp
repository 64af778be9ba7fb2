// The pending request in the stored preferences, read back as a later start
// finds it: a record whose mail's data went is taken off once, never below 0;
// one whose data never went, or that a damaged or edited file makes unusable,
// is dropped without touching coins.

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
    /// "CashOutRequestSent" in the file; -1: absent, as an older game wrote it.
    int sent;
    int balance;
    int balanceAfter;
    /// A request was found (its coins taken off or kept).
    bool found;
};

class PendingAtStart : public ::testing::TestWithParam<LeftOver> {};

TEST_P(PendingAtStart, IsTakenOffOnceOrDropped) {
    platform::test::TempFolder folder;
    const auto file = platform::preferencesFile(folder.path());
    const std::string sent = GetParam().sent < 0 ? "" : ", \"CashOutRequestSent\": " + std::to_string(GetParam().sent);
    platform::test::writeFile(file, "{\"Coins\": " + std::to_string(GetParam().balance) +
                                        ", \"CashOutRequest\": " + std::to_string(GetParam().id) +
                                        ", \"CashOutRequestCoins\": " + std::to_string(GetParam().coins) + sent + "}");
    platform::Preferences stored(file);
    EXPECT_EQ(pendingCashOut(stored).has_value(), GetParam().found);
    CoinBalance balance;
    balance.keepIn(&stored);
    const std::optional<PendingCashOut> left = settleLeftOver(balance);
    EXPECT_EQ(left.has_value(), GetParam().found);
    if (left) {
        EXPECT_EQ(left->dataSent, GetParam().balanceAfter != GetParam().balance);
    }
    EXPECT_EQ(settleLeftOver(balance), std::nullopt) << "only once";
    const platform::Preferences reread(file);
    EXPECT_EQ(reread.getInt("Coins", -1), GetParam().balanceAfter);
    EXPECT_EQ(pendingCashOut(reread), std::nullopt);
    for (const char* key : {"CashOutRequest", "CashOutRequestCoins", "CashOutRequestSent"})
        EXPECT_EQ(reread.getInt(key, -1), -1) << key;
}

INSTANTIATE_TEST_SUITE_P(Records, PendingAtStart,
                         ::testing::Values(LeftOver{"DataSent", 7, 100000, 1, 250000, 150000, true},
                                           LeftOver{"NeverBelowZero", 7, 100000, 1, 40000, 0, true},
                                           LeftOver{"DataNeverWent", 7, 100000, 0, 250000, 250000, true},
                                           LeftOver{"WithoutTheMarkOfNewerGames", 7, 100000, -1, 250000, 150000, true},
                                           LeftOver{"ZeroCoins", 7, 0, 1, 1000, 1000, false},
                                           LeftOver{"NegativeCoins", 7, -500, 1, 1000, 1000, false},
                                           LeftOver{"NoId", 0, 100000, 1, 1000, 1000, false}),
                         [](const ::testing::TestParamInfo<LeftOver>& param) { return std::string(param.param.what); });

TEST(PendingCashOut, RequestIdsAreEightHexDigits) {
    EXPECT_EQ(requestIdText(0xC0FFEE), "00C0FFEE");
    EXPECT_EQ(requestIdText(0x7FFFFFFF), "7FFFFFFF");
    const int id = newRequestId();
    EXPECT_GE(id, 1);
}

}  // namespace
}  // namespace orchard::game
