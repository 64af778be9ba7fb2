/*
 * Checks the built-in level table and how it first reaches the disk. The table tests hold the
 * records from `buildDefaultLevels` against formulas and sampled rows, and make sure that no two
 * records share a fruit array. The file tests use a temporary folder each and cover a first start,
 * a file that already exists and a folder that cannot be made.
 */
#include "game/levels/DefaultLevels.h"

#include <gtest/gtest.h>

#include "game/levels/LevelFile.h"
#include "game/levels/LevelFilePath.h"
#include "LevelTestSupport.h"

namespace orchard::game {
namespace {

TEST(DefaultLevels, NumbersLevelsOneTo84WithOnlyTheFirstUnlocked) {
    const LevelList records = buildDefaultLevels();
    ASSERT_EQ(records.size(), 84u);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const LevelRecord& record = *records[i];
        const auto level = static_cast<std::int32_t>(i) + 1;
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(record.level, level);
        EXPECT_EQ(record.locked, level != 1);
        // Level 1 asks for 500 points in 61 seconds, and level 84 for 8800 points in 227 seconds.
        EXPECT_EQ(record.targetScore, 400 + 100 * level);
        EXPECT_EQ(record.timeLimit, static_cast<float>(59 + 2 * level));
        // The step lies between levels 16 and 17: up to 16 both counts are 0, from 17 on they are
        // 1 and 3.
        EXPECT_EQ(record.power1Pieces, level >= 17 ? 1 : 0);
        EXPECT_EQ(record.power2Pieces, level >= 17 ? 3 : 0);
        EXPECT_EQ(record.power3Pieces, 0);
        EXPECT_EQ(record.stars, 0);
        EXPECT_EQ(record.highScore, 0);
        // Below level 22 the count varies and is covered by the sampled rows, for instance 1 at
        // level 1 and 4 at level 21.
        if (level >= 22) {
            EXPECT_EQ(record.frozenPieces, 5);
        }
    }
}

TEST(DefaultLevels, MatchesTheTableOnSampledRows) {
    const LevelList records = buildDefaultLevels();
    const struct {
        int level;
        FruitSet fruits;
        std::int32_t freeze;
    } rows[] = {{1, {1, 2, 3, 4, 5}, 1},  {4, {3, 4, 5, 6, 7}, 2},  {9, {2, 3, 4, 5, 6}, 3},
                {15, {1, 2, 3, 4, 7}, 4}, {21, {1, 2, 3, 5, 7}, 4}, {46, {3, 4, 5, 8, 7}, 5},
                {57, {1, 2, 8, 4, 7}, 5}, {70, {1, 8, 3, 4, 7}, 5}, {84, {1, 2, 3, 5, 8}, 5}};
    for (const auto& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        const LevelRecord& record = *records[static_cast<std::size_t>(row.level - 1)];
        EXPECT_EQ(*record.fruitKinds, row.fruits);
        EXPECT_EQ(record.frozenPieces, row.freeze);
    }
}

TEST(DefaultLevels, GivesEveryRecordItsOwnFruitsArray) {
    const LevelList records = buildDefaultLevels();
    // Two levels with equal kinds are the pair where a shared array would go unnoticed. After the
    // write to level 4, level 3 must still begin with 3.
    ASSERT_EQ(*records[3]->fruitKinds, *records[2]->fruitKinds);  // level 4 repeats level 3's kinds
    records[3]->fruitKinds->at(0) = 8;
    EXPECT_EQ(records[2]->fruitKinds->at(0), 3);
    for (std::size_t i = 1; i < records.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            // Compares the pointers, not the kinds they point to, since different levels may have
            // equal kinds.
            ASSERT_NE(records[i]->fruitKinds, records[j]->fruitKinds);
        }
    }
}

TEST(DefaultLevels, FirstStartCreatesTheFolderAndAFileThatReadsBackAsTheTable) {
    const platform::test::TempFolder data;
    EXPECT_EQ(levelFilePath(data.path()), data.path().string() + "/DataFile/MapData.dat");

    // True means that the file was created by this call; the test below gets false for a file that
    // was already there.
    EXPECT_TRUE(ensureLevelFile(data.path()));

    LevelFile file;
    file.path = levelFilePath(data.path());
    ASSERT_NO_FATAL_FAILURE(testing::expectSameRecords(buildDefaultLevels(), file.load()));
}

TEST(DefaultLevels, LeavesAnExistingFileAloneEvenWhenDamaged) {
    const platform::test::TempFolder data;
    // The folder must exist before the damaged file can be put in it, as `ensureLevelFile` has not
    // run yet.
    std::filesystem::create_directories(levelFileFolder(data.path()));
    const std::string path = levelFilePath(data.path());
    platform::test::writeFile(path, "damaged");

    EXPECT_FALSE(ensureLevelFile(data.path()));
    // The bytes stay as they were, so an existing file is not replaced here even when it is no
    // level list.
    EXPECT_EQ(platform::test::readFile(path), "damaged");
}

TEST(DefaultLevels, ReportsAFolderThatCannotBeMade) {
    const platform::test::TempFolder data;
    // A plain file occupies the folder's name, so creating the directory fails and the filesystem
    // error has to reach the caller.
    platform::test::writeFile(data.path() / "DataFile", "a file where the folder should be");
    EXPECT_THROW(writeDefaultLevelFile(data.path()), std::filesystem::filesystem_error);
}

}  // namespace
}  // namespace orchard::game
