// Which records the board can play, and how a list read from the file is put
// right record by record or refused as a whole.

#include "game/levels/PlayableLevels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/levels/DefaultLevels.h"

namespace orchard::game {
namespace {

struct RecordCase {
    std::string what;
    std::function<void(LevelRecord&)> change;
    bool playable;
};

TEST(PlayableLevels, RecordIsPlayableOnlyWithKnownKindsATimeLimitAndPieceCountsTheBoardHolds) {
    // Pins both sides of the limits: kinds 1 and 8 pass while 0 and 9 fail, and 63 frozen pieces
    // pass while 64 and -1 fail. The time limit must be finite and above zero. The last case shows
    // that target score, stars and high score have no say in whether a record is playable.
    const std::vector<RecordCase> cases = {
        {"the default record", [](LevelRecord&) {}, true},
        {"kinds 1 and 8",
         [](LevelRecord& m) {
             *m.fruitKinds = {1, 8, 1, 8, 1};
         },
         true},
        {"kind 0", [](LevelRecord& m) { (*m.fruitKinds)[2] = 0; }, false},
        {"kind 9", [](LevelRecord& m) { (*m.fruitKinds)[4] = 9; }, false},
        {"a negative kind", [](LevelRecord& m) { (*m.fruitKinds)[0] = -3; }, false},
        {"no kinds array", [](LevelRecord& m) { m.fruitKinds.reset(); }, false},
        {"time limit 0", [](LevelRecord& m) { m.timeLimit = 0.0f; }, false},
        {"a negative time limit", [](LevelRecord& m) { m.timeLimit = -5.0f; }, false},
        {"time limit NaN", [](LevelRecord& m) { m.timeLimit = std::nanf(""); }, false},
        {"an endless time limit", [](LevelRecord& m) { m.timeLimit = std::numeric_limits<float>::infinity(); }, false},
        {"63 frozen pieces", [](LevelRecord& m) { m.frozenPieces = 63; }, true},
        {"64 frozen pieces", [](LevelRecord& m) { m.frozenPieces = 64; }, false},
        {"-1 frozen pieces", [](LevelRecord& m) { m.frozenPieces = -1; }, false},
        {"-1 power 1 pieces", [](LevelRecord& m) { m.power1Pieces = -1; }, false},
        {"64 power 2 pieces", [](LevelRecord& m) { m.power2Pieces = 64; }, false},
        {"a huge number of power 3 pieces",
         [](LevelRecord& m) { m.power3Pieces = std::numeric_limits<std::int32_t>::max(); }, false},
        {"a negative target and odd progress",
         [](LevelRecord& m) {
             m.targetScore = -1;
             m.stars = 9;
             m.highScore = -4;
         },
         true},
    };
    for (const RecordCase& record : cases) {
        LevelRecord level = *buildDefaultLevels()[16];
        // Gives the record a FruitSet of its own, so that cases writing through fruitKinds change
        // this record alone, whatever the copy above shares with its source.
        level.fruitKinds = std::make_shared<FruitSet>(*level.fruitKinds);
        record.change(level);
        EXPECT_EQ(isPlayable(level), record.playable) << record.what;
    }
}

TEST(PlayableLevels, BadRecordsGetTheirPlayValuesFromTheDefaultTableAndKeepTheirProgress) {
    LevelList records = buildDefaultLevels();
    // Unlocks levels 1 to 4, so the list has playable levels open and the repair has a locked flag
    // to preserve.
    for (int i = 0; i < 4; ++i) records[static_cast<std::size_t>(i)]->locked = false;
    // This reference and the one to the third record are read again after the repair, so the test
    // depends on the repair writing into the existing records and not replacing them.
    LevelRecord& second = *records[1];
    second.stars = 2;
    second.highScore = 1234;
    // A target of 77 would be accepted by itself. It is replaced because the record is bad
    // elsewhere: kinds 0 and 99 lie outside 1 to 8, and -2 frozen pieces is below zero.
    second.targetScore = 77;
    *second.fruitKinds = {1, 2, 0, 4, 99};
    second.frozenPieces = -2;
    LevelRecord& third = *records[2];
    third.timeLimit = std::nanf("");
    third.targetScore = 5;
    third.stars = 1;
    // Holding the pointer keeps the old array alive, so a replacement could not get the same
    // address and pass the comparison below.
    const std::shared_ptr<FruitSet> firstKinds = records[0]->fruitKinds;

    const LevelListRepair repair = repairLevelList(records);
    ASSERT_TRUE(repair.usable) << repair.problem;
    // Holds level numbers, not indexes: records[1] and records[2] are reported as 2 and 3.
    EXPECT_EQ(repair.resetLevels, (std::vector<int>{2, 3}));

    EXPECT_EQ(second.targetScore, 600);
    EXPECT_EQ(second.timeLimit, 63.0f);
    EXPECT_EQ(*second.fruitKinds, (FruitSet{2, 3, 4, 5, 6}));
    EXPECT_EQ(second.frozenPieces, 1);
    EXPECT_EQ(second.stars, 2);
    EXPECT_EQ(second.highScore, 1234);
    EXPECT_FALSE(second.locked);
    EXPECT_EQ(third.targetScore, 700);
    EXPECT_EQ(third.timeLimit, 65.0f);
    EXPECT_EQ(third.stars, 1);
    EXPECT_EQ(records[0]->fruitKinds, firstKinds) << "a good record is left alone";
    // Two repaired records must not end up sharing one array, or a later change to one would show
    // in the other.
    EXPECT_NE(second.fruitKinds, third.fruitKinds);
}

struct ListCase {
    std::string what;
    std::function<void(LevelList&)> change;
};

TEST(PlayableLevels, ListIsRefusedAsAWholeWhenItsLevelsCannotBeMatched) {
    // Position and level number must agree: swapping indexes 3 and 4 puts level 5 before level 4,
    // and setting index 5 to level 5 makes that number appear twice. With every level locked there
    // is nothing to start from.
    const std::vector<ListCase> cases = {
        {"no records", [](LevelList& m) { m.clear(); }},
        {"a null record", [](LevelList& m) { m[3].reset(); }},
        {"two records swapped", [](LevelList& m) { std::swap(m[3], m[4]); }},
        {"a level twice", [](LevelList& m) { m[5]->level = 5; }},
        {"every level locked", [](LevelList& m) { m[0]->locked = true; }},
        {"an unplayable record past the default table",
         [](LevelList& m) {
             // Copies the last record and changes its number and time limit. The zero limit makes
             // it unplayable, and the default table has no entry to restore it from.
             auto extra = std::make_shared<LevelRecord>(*m.back());
             extra->level = 85;
             extra->timeLimit = 0.0f;
             m.push_back(extra);
         }},
    };
    for (const ListCase& list : cases) {
        LevelList records = buildDefaultLevels();
        list.change(records);
        const LevelListRepair repair = repairLevelList(records);
        EXPECT_FALSE(repair.usable) << list.what;
        EXPECT_FALSE(repair.problem.empty()) << list.what;
        // A refused list reports no resets, even where a record in it was unplayable.
        EXPECT_TRUE(repair.resetLevels.empty()) << list.what;
    }
}

}  // namespace
}  // namespace orchard::game
