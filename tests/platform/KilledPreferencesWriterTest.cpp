#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/PreviousCopy.h"

#include "KilledWriter.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace orchard::platform {
namespace {

using Names = std::vector<std::string>;

// The child counts "Coins" up from what the file holds, one save per step; the
// file must always read back as some whole save, never lower than the last one,
// and its last good copy as the save before it (or the same one).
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
            // The last good copy is whole too, and one save behind at most.
            if (std::filesystem::exists(previousCopyOf(file))) {
                const Preferences previous(previousCopyOf(file));
                ASSERT_TRUE(log.lines().empty()) << "kill " << kill << ": " << log.lines().front();
                ASSERT_LE(previous.getInt("Coins", -1), coins) << "kill " << kill;
                ASSERT_GE(previous.getInt("Coins", -1), coins - 1) << "kill " << kill;
            }
            ASSERT_LE(test::temporariesOf(folder.path(), fileName).size(), 1u) << "kill " << kill;
            last = coins;
        });
    EXPECT_GT(last, 0) << "no save finished between the kills";
    RecordProperty("savesFinished", last);

    Preferences(file).setInt("Coins", last + 1);
    EXPECT_EQ(folder.entries(), (Names{fileName, fileName + ".previous"}));
    EXPECT_EQ(Preferences(file).getInt("Coins", -1), last + 1);
}

}  // namespace
}  // namespace orchard::platform
