#include "platform/Log.h"
#include "platform/Preferences.h"

#include "KilledWriter.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace orchard::platform {
namespace {

using Names = std::vector<std::string>;

// The child counts "Coins" up from what the file holds, one save per step; the
// file must always read back as some whole save, never lower than the last one.
TEST(KilledPreferencesWriter, LeavesAWholeFileAndAtMostOneTemporaryAfterEveryKill) {
    test::TempFolder folder;
    const auto file = preferencesFile(folder.path());
    const std::string fileName = file.filename().string();
    Preferences(file).setInt("Coins", 0);

    int last = 0;
    test::killWriterRepeatedly(
        test::KillPlan{},
        [&] {
            Preferences prefs(file);
            for (int coins = prefs.getInt("Coins", -1) + 1;; ++coins) {
                prefs.setInt("Coins", coins);
            }
        },
        [&](int kill) {
            LogCapture log;
            const Preferences read(file);
            const int coins = read.getInt("Coins", -1);
            ASSERT_TRUE(log.lines().empty()) << "kill " << kill << ": " << log.lines().front();
            ASSERT_GE(coins, last) << "kill " << kill;
            ASSERT_LE(test::temporariesOf(folder.path(), fileName).size(), 1u) << "kill " << kill;
            last = coins;
        });
    EXPECT_GT(last, 0) << "no save finished between the kills";
    RecordProperty("savesFinished", last);

    Preferences(file).setInt("Coins", last + 1);
    EXPECT_EQ(folder.entries(), Names{fileName});
    EXPECT_EQ(Preferences(file).getInt("Coins", -1), last + 1);
}

}  // namespace
}  // namespace orchard::platform
