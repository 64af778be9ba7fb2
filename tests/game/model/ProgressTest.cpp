// What a won level pays and records in the level list, which level comes
// next, and which level the level select starts.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/model/Progress.h"

namespace orchard::game::model {
namespace {

/// A record with the level file's member names.
struct Record {
    int level = 0;
    int stars = 0;
    bool locked = true;
    int highScore = 0;
};

std::vector<std::shared_ptr<Record>> levels(int count) {
    std::vector<std::shared_ptr<Record>> list;
    // Level numbers start at 1, so level n sits at index n - 1. Level 1 alone starts unlocked.
    for (int i = 1; i <= count; ++i) list.push_back(std::make_shared<Record>(Record{i, 0, i > 1, 0}));
    return list;
}

TEST(Progress, AWinRecordsTheScoreAndStarsAndUnlocksTheNextLevelOnly) {
    auto list = levels(5);
    // Level 2 is list[1], so the lock that opens is that of list[2].
    EXPECT_TRUE(recordWin(list, 2, 340, 2));
    EXPECT_EQ(list[1]->highScore, 340);
    EXPECT_EQ(list[1]->stars, 2);
    EXPECT_FALSE(list[2]->locked);
    EXPECT_TRUE(list[3]->locked);
    EXPECT_TRUE(list[1]->locked) << "the won level's own lock is not touched";
}

TEST(Progress, ABetterEarlierWinIsKept) {
    auto list = levels(3);
    // Both values are above those of the new win, so overwriting either one would show.
    list[0]->highScore = 900;
    list[0]->stars = 3;
    recordWin(list, 1, 340, 1);
    EXPECT_EQ(list[0]->highScore, 900);
    EXPECT_EQ(list[0]->stars, 3);
}

TEST(Progress, TheLastLevelUnlocksNothingAndIsFollowedByTheFirst) {
    auto list = levels(4);
    recordWin(list, 4, 100, 1);
    // Starts at index 1 because level 1 is unlocked from the beginning.
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(list[static_cast<std::size_t>(i)]->locked);
    EXPECT_EQ(nextLevel(4, 4), 1);
    EXPECT_EQ(nextLevel(3, 4), 4);
}

TEST(Progress, AWinPaysItsScoreInCoinsAndTheBestScoreOnlyRises) {
    const WinOutcome better = winOutcome(640, 500, 3);
    EXPECT_EQ(better.coins, 640);
    EXPECT_EQ(better.bestScore, 640);
    EXPECT_EQ(better.stars, 3);
    const WinOutcome worse = winOutcome(340, 900, 1);
    EXPECT_EQ(worse.coins, 340) << "every win pays, also below the best";
    EXPECT_EQ(worse.bestScore, 900);
}

TEST(Progress, TheLevelSelectStartsTheLastUnlockedLevelThatHasANode) {
    auto list = levels(6);
    EXPECT_EQ(highestUnlocked(list, 84), 1);
    list[3]->locked = false;
    EXPECT_EQ(highestUnlocked(list, 84), 4) << "a gap in between changes nothing";
    list[5]->locked = false;
    // With 5 nodes level 6 is out of reach although unlocked, so the answer falls back to level 4.
    EXPECT_EQ(highestUnlocked(list, 5), 4) << "a level past the last node is not started";
    // The empty entry must be stepped over. It also moves level 6 to index 6, and the answer 6
    // comes from the record's own number, not from its position plus one.
    list.insert(list.begin() + 2, nullptr);
    EXPECT_EQ(highestUnlocked(list, 84), 6);
    for (auto& record : list)
        if (record) record->locked = true;
    // 0 is no level number; it tells the caller that nothing is unlocked.
    EXPECT_EQ(highestUnlocked(list, 84), 0);
}

TEST(Progress, ALevelMissingFromTheListIsReportedAndMissingRecordsAreSkipped) {
    auto list = levels(3);
    // Shifts all records by one, so level 1 is now at index 1. Records must be found by their
    // number, and the level unlocked by the win is list[2], level 2.
    list.insert(list.begin(), nullptr);
    EXPECT_FALSE(recordWin(list, 7, 100, 1));
    EXPECT_TRUE(recordWin(list, 1, 100, 1));
    EXPECT_FALSE(list[2]->locked);
}

}  // namespace
}  // namespace orchard::game::model
