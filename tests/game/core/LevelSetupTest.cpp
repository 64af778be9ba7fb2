// Level setup (creation step) and the per-level reset (start step) of the
// play state, on a scene that holds only the level setup component ("GlobalValues").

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
    used.play.frozenPieces = 4;
    used.play.crossPowerPieces = 2;
    used.play.kinds = std::make_shared<FruitSet>(FruitSet{5, 6, 7, 8, 9});
    used.play.timeLimit = 90.0f;
    used.play.level = 17;
    used.play.targetScore = 2600;
    used.play.levelInPlay.restartScore(model::LevelScore(340));
    used.play.bestScore = 900;
    used.play.stars = 3;
    used.play.levels = std::make_shared<LevelList>();
    used.play.chain.emplace_back();
    used.play.flow = flowIn(model::Phase::Won);
    used.play.secondsLeft = 12.5f;
    used.refills.push({3, 8});
    used.sound = true;

    ASSERT_NO_FATAL_FAILURE(expectFirstPlayState(GameSession{}));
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
        playState().levels = std::make_shared<LevelList>(LevelList{level12, level5});
    }

    std::shared_ptr<LevelRecord> level5;
    std::shared_ptr<LevelRecord> level12;
};

TEST_F(LevelSetupTest, EnteringALevelTakesEveryLevelFieldFromItsRecord) {
    playState().level = 12;
    startApp("play_state");
    playState().levelInPlay.restartScore(model::LevelScore(800));
    playState().stars = 3;

    playState().level = 5;
    loadScene("play_state");

    EXPECT_EQ(playState().targetScore, 1500);
    EXPECT_EQ(playState().timeLimit, 75.0f);
    EXPECT_EQ(*playState().kinds, (FruitSet{2, 4, 6, 7, 8}));
    EXPECT_EQ(playState().frozenPieces, 3);
    EXPECT_EQ(playState().areaPowerPieces, 1);
    EXPECT_EQ(playState().linePowerPieces, 2);
    EXPECT_EQ(playState().crossPowerPieces, 4);
    EXPECT_EQ(playState().bestScore, 1720);
    EXPECT_EQ(playState().levelInPlay.score().points(), 0);
    EXPECT_EQ(playState().secondsLeft, 75.0f);
    EXPECT_EQ(playState().stars, 3) << "stars are not part of the record's copy";
}

TEST_F(LevelSetupTest, AnUnknownLevelKeepsTheValuesLastSetUp) {
    LevelSetup::loadLevel(playState(), 12);
    LevelSetup::loadLevel(playState(), 99);
    EXPECT_EQ(playState().targetScore, 3400);
    EXPECT_EQ(playState().frozenPieces, 6);
    EXPECT_EQ(playState().kinds, level12->fruitKinds);

    playState().levels.reset();
    LevelSetup::loadLevel(playState(), 5);
    EXPECT_EQ(playState().targetScore, 3400) << "without a level list nothing changes";
}

TEST_F(LevelSetupTest, TheFirstOfTwoRecordsWithTheSameLevelWins) {
    auto second = makeLevel(5, 9999, 200.0f);
    playState().levels->push_back(second);
    LevelSetup::loadLevel(playState(), 5);
    EXPECT_EQ(playState().targetScore, 1500);
}

TEST_F(LevelSetupTest, TheKindsAreReadFromTheRecord) {
    // What the level's record holds when the level starts is what the board
    // draws from. (Nothing in the game writes the kinds of a level in play, so
    // whether such a write would reach the saved record is not a rule.)
    LevelSetup::loadLevel(playState(), 5);
    (*level5->fruitKinds)[0] = 3;
    EXPECT_EQ((*playState().kinds)[0], 3);
}

TEST_F(LevelSetupTest, RestartingALostLevelStartsUnpausedWithAnEmptyChain) {
    playState().level = 5;
    startApp("play_state");
    engine::GameObject& leftover = world().createObject("fruit");
    playState().chain = {leftover.handle()};
    playState().segments = {leftover.handle()};
    playState().pieces = {leftover.handle()};
    playState().flow = flowIn(model::Phase::Lost);
    playState().secondsLeft = -0.01f;

    loadScene("play_state");

    EXPECT_EQ(playState().flow.phase(), model::Phase::CountingDown);
    EXPECT_TRUE(playState().chain.empty());
    EXPECT_TRUE(playState().segments.empty());
    EXPECT_EQ(playState().pieces.size(), 1u) << "the spawner owns the board list";
    EXPECT_EQ(playState().secondsLeft, 75.0f);
}

TEST_F(LevelSetupTest, WithoutALevelListTheResetStillRuns) {
    playState().levels.reset();
    playState().timeLimit = 61.0f;
    playState().levelInPlay.restartScore(model::LevelScore(70));
    startApp("play_state");
    EXPECT_EQ(playState().levelInPlay.score().points(), 0);
    EXPECT_EQ(playState().secondsLeft, 61.0f);
}

}  // namespace
}  // namespace orchard::game::test
