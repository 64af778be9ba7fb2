/*
 * Kills a writer again and again while it saves level lists, and checks after each kill that a
 * whole list is on disk. Every save carries a number in its first record, from which the check
 * rebuilds the expected list and a restarted writer finds where to go on.
 */
#include <gtest/gtest.h>

#include "game/levels/DefaultLevels.h"
#include "game/levels/LevelFile.h"
#include "KilledWriter.h"
#include "LevelTestSupport.h"

namespace orchard::game {
namespace {

// Save number `n`: the default table with every record's best score set from n,
// so a file that reads back names the save it came from in its first record.
LevelList saveNumber(std::int32_t n) {
    LevelList records = buildDefaultLevels();
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Save 5 holds the scores 5 to 88, so a mixture of two saves matches neither.
        records[i]->highScore = n + static_cast<std::int32_t>(i);
    }
    return records;
}

TEST(KilledLevelFileWriter, LeavesAWholeFileAndAtMostOneTemporaryAfterEveryKill) {
    platform::test::TempFolder folder;
    LevelFile file;
    file.path = folder.file("MapData.dat");
    file.records = saveNumber(0);
    file.save();

    std::int32_t last = 0;
    platform::test::killWriterRepeatedly(
        platform::test::KillPlan{},
        [&] {
            LevelFile writer;
            writer.path = file.path;
            // The loop has no end of its own; only the kill stops it.
            for (std::int32_t n = writer.load().front()->highScore + 1;; ++n) {
                writer.records = saveNumber(n);
                writer.save();
            }
        },
        [&](int kill) {
            SCOPED_TRACE("kill " + std::to_string(kill));
            LevelList read;
            ASSERT_NO_THROW(read = file.load());
            ASSERT_FALSE(read.empty());
            const std::int32_t n = read.front()->highScore;
            // Equal is allowed, because a kill may come before another save finishes, but an older
            // save must not return.
            ASSERT_GE(n, last);
            ASSERT_NO_FATAL_FAILURE(testing::expectSameRecords(saveNumber(n), read));
            ASSERT_LE(platform::test::temporariesOf(folder.path(), "MapData.dat").size(), 1u);
            last = n;
        });
    EXPECT_GT(last, 0) << "no save finished between the kills";
    RecordProperty("savesFinished", last);

    // One undisturbed save must also clear away a temporary left by the last kill.
    file.records = saveNumber(last + 1);
    file.save();
    EXPECT_TRUE(platform::test::temporariesOf(folder.path(), "MapData.dat").empty());
}

}  // namespace
}  // namespace orchard::game
