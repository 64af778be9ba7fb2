// Level setup (creation step) and the per-level reset (start step) of the
// play state, on a scene that holds only the GlobalValues component.

#include <gtest/gtest.h>

#include "../FlowInPhase.h"
#include "CoreTestSupport.h"
#include "engine/World.h"
#include "FirstPlayState.h"
#include "game/board/Spawner.h"
#include "game/core/LevelSetup.h"

namespace orchard::game::test {
namespace {

// Putting the state back is making a fresh session: nothing one session holds
// reaches a new one (FreshRunTest checks the first values on their own).
TEST(PlayStateReset, AFreshSessionHoldsEveryFirstValueWhateverAnotherHolds) {
    GameSession used;
    used.ads.adsObjectMade = true;
    used.ads.removeAds = 1;
    used.ads.bannerUnit1 = "banner";
    used.ads.videoUnit = "video";
    used.play.FreezeFruit = 4;
    used.play.TypePower3 = 2;
    used.play.FruitCollect = std::make_shared<FruitSet>(FruitSet{5, 6, 7, 8, 9});
    used.play.LimitTime = 90.0f;
    used.play.level = 17;
    used.play.TargetScore = 2600;
    used.play.Score = 340;
    used.play.BestScore = 900;
    used.play.Stars = 3;
    used.play.Maps = std::make_shared<LevelList>();
    used.play.FruitSelect.emplace_back();
    used.play.flow = flowIn(model::Phase::Won);
    used.play.Countdown = 12.5f;
    used.refills.push({3, 8});
    used.sound = true;

    expectFirstPlayState(GameSession{});
}

class LevelSetupTest : public CoreTest {
protected:
    LevelSetupTest() {
        level5 = makeLevel(5, 1500, 75.0f);
        *level5->fruitKinds = {2, 4, 6, 7, 8};
        level5->frozenPieces = 3;
        level5->power1Pieces = 1;
        level5->power2Pieces = 2;
        level5->power3Pieces = 4;
        level5->highScore = 1720;
        level5->stars = 2;
        level12 = makeLevel(12, 3400, 95.0f);
        level12->frozenPieces = 6;
        level12->highScore = 3900;
        playState().Maps = std::make_shared<LevelList>(LevelList{level12, level5});
    }

    std::shared_ptr<LevelRecord> level5;
    std::shared_ptr<LevelRecord> level12;
};

TEST_F(LevelSetupTest, EnteringALevelTakesEveryLevelFieldFromItsRecord) {
    playState().level = 12;
    startApp("play_state");
    playState().Score = 800;
    playState().Stars = 3;

    playState().level = 5;
    loadScene("play_state");

    EXPECT_EQ(playState().TargetScore, 1500);
    EXPECT_EQ(playState().LimitTime, 75.0f);
    EXPECT_EQ(*playState().FruitCollect, (FruitSet{2, 4, 6, 7, 8}));
    EXPECT_EQ(playState().FreezeFruit, 3);
    EXPECT_EQ(playState().TypePower1, 1);
    EXPECT_EQ(playState().TypePower2, 2);
    EXPECT_EQ(playState().TypePower3, 4);
    EXPECT_EQ(playState().BestScore, 1720);
    EXPECT_EQ(playState().Score, 0);
    EXPECT_EQ(playState().Countdown, 75.0f);
    EXPECT_EQ(playState().Stars, 3) << "stars are not part of the record's copy";
}

TEST_F(LevelSetupTest, AnUnknownLevelKeepsTheValuesLastSetUp) {
    LevelSetup::loadLevel(playState(), 12);
    LevelSetup::loadLevel(playState(), 99);
    EXPECT_EQ(playState().TargetScore, 3400);
    EXPECT_EQ(playState().FreezeFruit, 6);
    EXPECT_EQ(playState().FruitCollect, level12->fruitKinds);

    playState().Maps.reset();
    LevelSetup::loadLevel(playState(), 5);
    EXPECT_EQ(playState().TargetScore, 3400) << "without a level list nothing changes";
}

TEST_F(LevelSetupTest, TheFirstOfTwoRecordsWithTheSameLevelWins) {
    auto second = makeLevel(5, 9999, 200.0f);
    playState().Maps->push_back(second);
    LevelSetup::loadLevel(playState(), 5);
    EXPECT_EQ(playState().TargetScore, 1500);
}

TEST_F(LevelSetupTest, TheKindsAreReadFromTheRecord) {
    // What the level's record holds when the level starts is what the board
    // draws from. (Nothing in the game writes the kinds of a level in play, so
    // whether such a write would reach the saved record is not a rule.)
    LevelSetup::loadLevel(playState(), 5);
    (*level5->fruitKinds)[0] = 3;
    EXPECT_EQ((*playState().FruitCollect)[0], 3);
}

TEST_F(LevelSetupTest, RestartingALostLevelStartsUnpausedWithAnEmptyChain) {
    playState().level = 5;
    startApp("play_state");
    engine::GameObject& leftover = world().createObject("fruit");
    playState().FruitSelect = {leftover.handle()};
    playState().Lines = {leftover.handle()};
    playState().FruitMap = {leftover.handle()};
    playState().flow = flowIn(model::Phase::Lost);
    playState().Countdown = -0.01f;

    loadScene("play_state");

    EXPECT_EQ(playState().flow.phase(), model::Phase::CountingDown);
    EXPECT_TRUE(playState().FruitSelect.empty());
    EXPECT_TRUE(playState().Lines.empty());
    EXPECT_EQ(playState().FruitMap.size(), 1u) << "the spawner owns the board list";
    EXPECT_EQ(playState().Countdown, 75.0f);
}

TEST_F(LevelSetupTest, WithoutALevelListTheResetStillRuns) {
    playState().Maps.reset();
    playState().LimitTime = 61.0f;
    playState().Score = 70;
    startApp("play_state");
    EXPECT_EQ(playState().Score, 0);
    EXPECT_EQ(playState().Countdown, 61.0f);
}

}  // namespace
}  // namespace orchard::game::test
