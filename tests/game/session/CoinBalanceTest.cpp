// The coin balance over a real preferences file: adding held at the 32-bit
// ends, taking never below 0 and in one write with what changes beside it,
// and a balance without stored preferences.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "../../platform/TempFolder.h"
#include "game/session/CoinBalance.h"
#include "platform/Preferences.h"

namespace orchard::game {
namespace {

// Checks the coin balance against a real preferences file in a temporary folder. Cases put the
// starting coins into `stored`, call the balance that is attached to it, and read the file again
// through a second Preferences, so a result kept only in memory would fail. The folder is declared
// first because `stored` takes its path from it and must be gone before it.
class StoredBalance : public ::testing::Test {
protected:
    StoredBalance() { balance.keepIn(&stored); }
    platform::Preferences reread() const { return platform::Preferences(platform::preferencesFile(folder.path())); }

    platform::test::TempFolder folder;
    platform::Preferences stored{platform::preferencesFile(folder.path())};
    CoinBalance balance;
};

TEST_F(StoredBalance, AddsHeldAtTheEndsOfThe32BitRange) {
    struct Case {
        int before;
        std::int32_t earned;
        int after;
    };
    // INT_MAX - 50 plus 100 would pass the upper end by 50, and INT_MIN + 5 minus 10 the lower end
    // by 5; both are held at the end.
    for (const Case& c : {Case{0, 100, 100}, Case{1440, 340, 1780}, Case{INT_MAX - 50, 100, INT_MAX},
                          Case{INT_MAX, INT_MAX, INT_MAX}, Case{INT_MIN + 5, -10, INT_MIN}}) {
        SCOPED_TRACE(c.before);
        stored.setInt("Coins", c.before);
        balance.add(c.earned);
        EXPECT_EQ(balance.amount(), c.after);
        EXPECT_EQ(reread().getInt("Coins", -1), c.after);
    }
}

TEST_F(StoredBalance, TakesNeverBelowZeroInOneWriteWithWhatChangesBesideIt) {
    struct Case {
        int before;
        int taken;
        int after;
    };
    for (const Case& c : {Case{250000, 100000, 150000}, Case{40000, 100000, 0}, Case{INT_MIN, 1, 0}}) {
        SCOPED_TRACE(c.before);
        stored.change({{"Coins", c.before}, {"CashOutRequest", 7}, {"CashOutRequestCoins", c.taken}});
        // Taking 100000 from 40000 still succeeds and leaves 0. The keys given as nullopt are
        // removed, so they read back as the default -1.
        ASSERT_TRUE(balance.take(c.taken, {{"CashOutRequest", std::nullopt}, {"CashOutRequestCoins", std::nullopt}}));
        const platform::Preferences file = reread();
        EXPECT_EQ(file.getInt("Coins", -1), c.after);
        EXPECT_EQ(file.getInt("CashOutRequest", -1), -1);
        EXPECT_EQ(file.getInt("CashOutRequestCoins", -1), -1);
    }
}

TEST(CoinBalance, WithoutStoredPreferencesReadsZeroAndKeepsNothing) {
    CoinBalance balance;
    balance.add(100);
    EXPECT_EQ(balance.amount(), 0);
    // With no store to write to, take() reports failure.
    EXPECT_FALSE(balance.take(10));
    EXPECT_EQ(balance.store(), nullptr);
}

}  // namespace
}  // namespace orchard::game
