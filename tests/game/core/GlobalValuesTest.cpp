// Level setup (creation step) and the per-level reset (start step) of the
// play state, on a scene that holds only the GlobalValues component.

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/World.h"
#include "FirstPlayState.h"
#include "game/board/fruitSpawn.h"
#include "game/core/GlobalValues.h"
#include "game/core/PlayStateReset.h"
#include "game/shell/TraverseScreenScript.h"

namespace orchard::game::test {
namespace {

// The reset between cases is built from the same first values a fresh run
// starts with (FreshRunTest checks those in a process of its own).
TEST(PlayStateReset, PutsEveryFieldBackToItsFirstValue) {
    // Gives the fields values unlike their first ones, so that a reset which skips one of them can
    // be noticed. The level list is empty but present, which differs from having no list.
    GlobalValues::adsActive = true;
    GlobalValues::removeAds = 1;
    GlobalValues::bannerID1 = "banner";
    GlobalValues::videoID = "video";
    GlobalValues::FreezeFruit = 4;
    GlobalValues::TypePower3 = 2;
    GlobalValues::FruitCollect = std::make_shared<FruitSet>(FruitSet{5, 6, 7, 8, 9});
    GlobalValues::LimitTime = 90.0f;
    GlobalValues::level = 17;
    GlobalValues::TargetScore = 2600;
    GlobalValues::Score = 340;
    GlobalValues::BestScore = 900;
    GlobalValues::Stars = 3;
    GlobalValues::Maps = std::make_shared<MapList>();
    GlobalValues::FruitSelect.emplace_back();
    GlobalValues::isPause = true;
    GlobalValues::isWinUI = true;
    GlobalValues::Countdown = 12.5f;
    GlobalValues::cdstart = true;
    fruitSpawn::DestroyListPos.push({3, 8});
    TraverseScreenScript::isMusic = true;

    resetPlayStateForTests();

    expectFirstPlayState();
}

// Supplies two level records that the tests keep hold of, so they can change a record after it was
// handed to the play state and see what follows. The records differ in target, time limit, frozen
// count and high score, which shows whose values were taken.
class PlayState : public CoreTest {
protected:
    PlayState() {
        level5 = makeLevel(5, 1500, 75.0f);
        *level5->Fruits = {2, 4, 6, 7, 8};
        level5->Freeze = 3;
        level5->Power1 = 1;
        level5->Power2 = 2;
        level5->Power3 = 4;
        level5->HightScore = 1720;
        level5->Stars = 2;
        level12 = makeLevel(12, 3400, 95.0f);
        level12->Freeze = 6;
        level12->HightScore = 3900;
        // Level 12 stands before level 5, so a lookup by position instead of by level number would
        // pick the wrong record.
        GlobalValues::Maps = std::make_shared<MapList>(MapList{level12, level5});
    }

    std::shared_ptr<Map> level5;
    std::shared_ptr<Map> level12;
};

TEST_F(PlayState, EnteringALevelTakesEveryLevelFieldFromItsRecord) {
    // Goes through level 12 first, so the values expected for level 5 have to replace those of
    // another level and not just the first values.
    GlobalValues::level = 12;
    startApp("play_state");
    GlobalValues::Score = 800;
    GlobalValues::Stars = 3;

    GlobalValues::level = 5;
    loadScene("play_state");

    EXPECT_EQ(GlobalValues::TargetScore, 1500);
    EXPECT_EQ(GlobalValues::LimitTime, 75.0f);
    EXPECT_EQ(*GlobalValues::FruitCollect, (FruitSet{2, 4, 6, 7, 8}));
    EXPECT_EQ(GlobalValues::FreezeFruit, 3);
    EXPECT_EQ(GlobalValues::TypePower1, 1);
    EXPECT_EQ(GlobalValues::TypePower2, 2);
    EXPECT_EQ(GlobalValues::TypePower3, 4);
    EXPECT_EQ(GlobalValues::BestScore, 1720);
    EXPECT_EQ(GlobalValues::Score, 0);
    EXPECT_EQ(GlobalValues::Countdown, 75.0f);
    // The 3 set during play stays, although the record of level 5 says 2. The score next to it
    // does go back to 0.
    EXPECT_EQ(GlobalValues::Stars, 3) << "stars are not part of the record's copy";
}

TEST_F(PlayState, AnUnknownLevelKeepsTheValuesLastSetUp) {
    GlobalValues::setMapinf(12);
    // No record has level 99, so the lookup finds nothing and the values of level 12 stay: target
    // 3400 and 6 frozen pieces.
    GlobalValues::setMapinf(99);
    EXPECT_EQ(GlobalValues::TargetScore, 3400);
    EXPECT_EQ(GlobalValues::FreezeFruit, 6);
    // Compares the two shared pointers, so it asks for the same array and not just for equal
    // contents.
    EXPECT_EQ(GlobalValues::FruitCollect, level12->Fruits);

    // A null list is a different case from a list without a match, and the lookup has to stand
    // both.
    GlobalValues::Maps.reset();
    GlobalValues::setMapinf(5);
    EXPECT_EQ(GlobalValues::TargetScore, 3400) << "without a level list nothing changes";
}

TEST_F(PlayState, TheFirstOfTwoRecordsWithTheSameLevelWins) {
    auto second = makeLevel(5, 9999, 200.0f);
    // The list is now 12, 5, 5. The search must stop at the earlier record with target 1500 and
    // not go on to the one with 9999.
    GlobalValues::Maps->push_back(second);
    GlobalValues::setMapinf(5);
    EXPECT_EQ(GlobalValues::TargetScore, 1500);
}

// Play state and record share one array, so a write on either side shows on the other: the first
// kind goes from 2 to 3 through the record, the last from 8 to 1 through the play state. Code that
// changes the kinds in play also changes the record.
TEST_F(PlayState, TheKindsAreTheRecordsOwnArray) {
    GlobalValues::setMapinf(5);
    (*level5->Fruits)[0] = 3;
    EXPECT_EQ((*GlobalValues::FruitCollect)[0], 3);
    (*GlobalValues::FruitCollect)[4] = 1;
    EXPECT_EQ((*level5->Fruits)[4], 1);
}

TEST_F(PlayState, RestartingALostLevelStartsUnpausedWithAnEmptyChain) {
    GlobalValues::level = 5;
    startApp("play_state");
    // One object stands in for the leftovers of all three lists, so the test can tell which lists
    // the reset empties. The chain and its lines go, while the board list keeps its entry.
    engine::GameObject& leftover = world().createObject("fruit");
    GlobalValues::FruitSelect = {leftover.handle()};
    GlobalValues::Lines = {leftover.handle()};
    GlobalValues::FruitMap = {leftover.handle()};
    GlobalValues::isPause = true;
    GlobalValues::isGameoverUI = true;
    GlobalValues::isWinUI = true;
    GlobalValues::cdstart = true;
    // A lost level ends slightly below zero. The reload must refill the countdown from the limit,
    // otherwise the new round would start with its time used up.
    GlobalValues::Countdown = -0.01f;

    loadScene("play_state");

    EXPECT_FALSE(GlobalValues::isPause);
    EXPECT_FALSE(GlobalValues::isGameoverUI);
    EXPECT_FALSE(GlobalValues::isWinUI);
    EXPECT_FALSE(GlobalValues::cdstart);
    EXPECT_TRUE(GlobalValues::FruitSelect.empty());
    EXPECT_TRUE(GlobalValues::Lines.empty());
    EXPECT_EQ(GlobalValues::FruitMap.size(), 1u) << "the spawner owns the board list";
    EXPECT_EQ(GlobalValues::Countdown, 75.0f);
}

TEST_F(PlayState, WithoutALevelListTheResetStillRuns) {
    GlobalValues::Maps.reset();
    // Without a list no record can overwrite the limit, so the 61 set here survives. Finding it in
    // the countdown shows that the start step copies the limit in use and does not need a record.
    GlobalValues::LimitTime = 61.0f;
    GlobalValues::Score = 70;
    startApp("play_state");
    EXPECT_EQ(GlobalValues::Score, 0);
    EXPECT_EQ(GlobalValues::Countdown, 61.0f);
}

}  // namespace
}  // namespace orchard::game::test
