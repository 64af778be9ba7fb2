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
    const std::vector<RecordCase> cases = {
        {"the default record", [](LevelRecord&) {}, true},
        {"kinds 1 and 8",
         [](LevelRecord& m) {
             *m.Fruits = {1, 8, 1, 8, 1};
         },
         true},
        {"kind 0", [](LevelRecord& m) { (*m.Fruits)[2] = 0; }, false},
        {"kind 9", [](LevelRecord& m) { (*m.Fruits)[4] = 9; }, false},
        {"a negative kind", [](LevelRecord& m) { (*m.Fruits)[0] = -3; }, false},
        {"no kinds array", [](LevelRecord& m) { m.Fruits.reset(); }, false},
        {"time limit 0", [](LevelRecord& m) { m.LimitTime = 0.0f; }, false},
        {"a negative time limit", [](LevelRecord& m) { m.LimitTime = -5.0f; }, false},
        {"time limit NaN", [](LevelRecord& m) { m.LimitTime = std::nanf(""); }, false},
        {"an endless time limit", [](LevelRecord& m) { m.LimitTime = std::numeric_limits<float>::infinity(); }, false},
        {"63 frozen pieces", [](LevelRecord& m) { m.Freeze = 63; }, true},
        {"64 frozen pieces", [](LevelRecord& m) { m.Freeze = 64; }, false},
        {"-1 frozen pieces", [](LevelRecord& m) { m.Freeze = -1; }, false},
        {"-1 power 1 pieces", [](LevelRecord& m) { m.Power1 = -1; }, false},
        {"64 power 2 pieces", [](LevelRecord& m) { m.Power2 = 64; }, false},
        {"a huge number of power 3 pieces", [](LevelRecord& m) { m.Power3 = std::numeric_limits<std::int32_t>::max(); },
         false},
        {"a negative target and odd progress",
         [](LevelRecord& m) {
             m.TargetScore = -1;
             m.Stars = 9;
             m.HightScore = -4;
         },
         true},
    };
    for (const RecordCase& record : cases) {
        LevelRecord map = *buildDefaultLevels()[16];
        map.Fruits = std::make_shared<FruitSet>(*map.Fruits);
        record.change(map);
        EXPECT_EQ(isPlayable(map), record.playable) << record.what;
    }
}

TEST(PlayableLevels, BadRecordsGetTheirPlayValuesFromTheDefaultTableAndKeepTheirProgress) {
    LevelList maps = buildDefaultLevels();
    for (int i = 0; i < 4; ++i) maps[static_cast<std::size_t>(i)]->Locked = false;
    LevelRecord& second = *maps[1];
    second.Stars = 2;
    second.HightScore = 1234;
    second.TargetScore = 77;
    *second.Fruits = {1, 2, 0, 4, 99};
    second.Freeze = -2;
    LevelRecord& third = *maps[2];
    third.LimitTime = std::nanf("");
    third.TargetScore = 5;
    third.Stars = 1;
    const std::shared_ptr<FruitSet> firstKinds = maps[0]->Fruits;

    const LevelListRepair repair = repairLevelList(maps);
    ASSERT_TRUE(repair.usable) << repair.problem;
    EXPECT_EQ(repair.resetLevels, (std::vector<int>{2, 3}));

    EXPECT_EQ(second.TargetScore, 600);
    EXPECT_EQ(second.LimitTime, 63.0f);
    EXPECT_EQ(*second.Fruits, (FruitSet{2, 3, 4, 5, 6}));
    EXPECT_EQ(second.Freeze, 1);
    EXPECT_EQ(second.Stars, 2);
    EXPECT_EQ(second.HightScore, 1234);
    EXPECT_FALSE(second.Locked);
    EXPECT_EQ(third.TargetScore, 700);
    EXPECT_EQ(third.LimitTime, 65.0f);
    EXPECT_EQ(third.Stars, 1);
    EXPECT_EQ(maps[0]->Fruits, firstKinds) << "a good record is left alone";
    EXPECT_NE(second.Fruits, third.Fruits);
}

struct ListCase {
    std::string what;
    std::function<void(LevelList&)> change;
};

TEST(PlayableLevels, ListIsRefusedAsAWholeWhenItsLevelsCannotBeMatched) {
    const std::vector<ListCase> cases = {
        {"no records", [](LevelList& m) { m.clear(); }},
        {"a null record", [](LevelList& m) { m[3].reset(); }},
        {"two records swapped", [](LevelList& m) { std::swap(m[3], m[4]); }},
        {"a level twice", [](LevelList& m) { m[5]->Level = 5; }},
        {"every level locked", [](LevelList& m) { m[0]->Locked = true; }},
        {"an unplayable record past the default table",
         [](LevelList& m) {
             auto extra = std::make_shared<LevelRecord>(*m.back());
             extra->Level = 85;
             extra->LimitTime = 0.0f;
             m.push_back(extra);
         }},
    };
    for (const ListCase& list : cases) {
        LevelList maps = buildDefaultLevels();
        list.change(maps);
        const LevelListRepair repair = repairLevelList(maps);
        EXPECT_FALSE(repair.usable) << list.what;
        EXPECT_FALSE(repair.problem.empty()) << list.what;
        EXPECT_TRUE(repair.resetLevels.empty()) << list.what;
    }
}

}  // namespace
}  // namespace orchard::game
