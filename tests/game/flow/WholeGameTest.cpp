// The whole game as a player meets it, headless on the real scenes: from the
// loading scene through the welcome screen into a level, a win, the next
// level, the pause panel and back, and a second run on the same data folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../platform/TempFolder.h"
#include "engine/ui/Text.h"
#include "engine/World.h"
#include "game/core/LevelSetup.h"
#include "game/levels/LevelFile.h"
#include "game/levels/LevelFilePath.h"
#include "game/screens/WelcomeScreen.h"
#include "GameDriver.h"
#include "PlayFixture.h"

namespace orchard::game::test {
namespace {

using autoplay::GameDriver;

// Walks the world's objects in order and returns the first `T` whose object is active in the
// hierarchy, so a component on a hidden object is passed over. The result is null when there is
// none, which callers must check before use.
template <class T>
T* componentIn(headless::HeadlessApp& app) {
    for (engine::GameObject* object : app.world().objects())
        if (T* found = object->getComponent<T>(); found != nullptr && object->activeInHierarchy()) return found;
    return nullptr;
}

// An empty handle counts as not shown, so a look that was never set fails the expectation instead
// of being dereferenced.
bool shown(const engine::ObjectHandle& look) { return look && look->activeInHierarchy(); }

/// Draws the longest chains the board offers until the score reaches the
/// target, then lets the countdown run out. @returns whether the win panel opened.
bool winTheLevel(GameDriver& game) {
    PlayFixture play(game.app());
    play.startPlaying();
    // Stops drawing with two seconds left, because a drag and its settling take game time too. If
    // the score is still short then, the wait for Won below decides the result.
    while (play.playState().levelInPlay.score().points() < play.playState().targetScore &&
           play.playState().secondsLeft > 2.0f) {
        const std::vector<Cell> chain = chainOf(play.gameSession(), 9);
        // The board may offer fewer than the 9 cells asked for. Below three the method gives up
        // and returns false.
        if (chain.size() < 3) return false;
        play.drag(chain);
        play.waitUntilSettled();
    }
    // The bound of 90 * 60 = 5400 ends the wait when the level is lost or never decided, so the
    // test fails instead of hanging.
    if (!game.app().stepUntil([&play] { return play.playState().flow.phase() == model::Phase::Won; }, 90 * 60))
        return false;
    game.app().step();  // the panel opens in the frame after the decision
    return true;
}

// Matches on the record's own level number rather than its index, and returns null when no record
// has it. Each slot is dereferenced, so the list must hold no null records.
std::shared_ptr<LevelRecord> recordOf(const LevelList& list, int level) {
    for (const auto& record : list)
        if (record->level == level) return record;
    return nullptr;
}

// Loading waits 3.6 s and fades out to black, for 1.1 s at the speed its
// overlay is given, before "welcome" loads.
constexpr float kLoadingSeconds = 3.6f + 1.1f;

TEST(WholeGame, FromTheFirstSceneThroughAWinTheNextLevelAndPauseToASecondRun) {
    // Declared outside the inner block so that the folder outlives the first driver and the second
    // one can open it.
    platform::test::TempFolder data;
    {
        GameDriver game(data.path());
        // Steps to 4.6 s, just before the expected 4.7 s, where loading must still be up. The next
        // wait then allows 0.5 s, so "welcome" has to arrive by about 5.1 s.
        game.app().stepSeconds(kLoadingSeconds - 0.1f);
        EXPECT_EQ(game.scene(), "loading") << "the loading scene stays for 3.6 s and its fade";
        ASSERT_TRUE(game.waitForScene("welcome", 0.5f));
        game.app().step();

        WelcomeScreen* welcome = componentIn<WelcomeScreen>(game.app());
        ASSERT_NE(welcome, nullptr);
        EXPECT_EQ(welcome->coinsText->text, "0");
        EXPECT_TRUE(shown(welcome->soundButton[0])) << "sound is on at the first start";
        EXPECT_TRUE(game.gameSession().sound);

        ASSERT_TRUE(game.tap("play"));
        ASSERT_TRUE(game.waitForScene("play", 1.0f))
            << "the level map goes straight on into the highest unlocked level";
        EXPECT_EQ(game.playState().level, 1);

        ASSERT_TRUE(winTheLevel(game));
        // Read before "next" is tapped, because the next level starts its own score. The value is
        // later compared with the coins, the stored high score and the welcome screen's text.
        const int score = game.playState().levelInPlay.score().points();
        ASSERT_GE(score, game.playState().targetScore);
        // The default of -1 tells a missing entry from a stored 0. The player began with 0 coins,
        // so after one win the total equals that level's score.
        EXPECT_EQ(game.app().preferences().getInt("Coins", -1), score);

        ASSERT_TRUE(game.tap("next"));
        ASSERT_TRUE(game.waitForScene("play", 1.0f));
        EXPECT_EQ(game.playState().level, 2);

        // Reads the list back from disk rather than from the session, so these checks prove that
        // the win was saved: level 2 is open now and level 3 still locked.
        LevelFile file;
        file.path = levelFilePath(data.path());
        const LevelList kept = file.load();
        ASSERT_NE(recordOf(kept, 1), nullptr);
        ASSERT_NE(recordOf(kept, 2), nullptr);
        EXPECT_GE(recordOf(kept, 1)->stars, 1);
        EXPECT_EQ(recordOf(kept, 1)->highScore, score);
        EXPECT_FALSE(recordOf(kept, 2)->locked);
        EXPECT_TRUE(recordOf(kept, 3)->locked);

        PlayFixture play(game.app());
        play.waitForStart();
        ASSERT_TRUE(game.tap("pause"));
        EXPECT_TRUE(game.playState().flow.paused());
        ASSERT_TRUE(game.tap("sound"));
        EXPECT_FALSE(game.gameSession().sound);
        EXPECT_EQ(game.app().preferences().getInt("Sound", -1), 0);
        ASSERT_TRUE(game.tap("menu"));
        ASSERT_TRUE(game.waitForScene("welcome", 1.0f));
        game.app().step();

        // This is a newly loaded welcome scene, so its component has to be looked up again.
        welcome = componentIn<WelcomeScreen>(game.app());
        ASSERT_NE(welcome, nullptr);
        EXPECT_TRUE(shown(welcome->soundButton[1])) << "the welcome screen shows sound off";
        EXPECT_FALSE(game.gameSession().sound);
        EXPECT_EQ(welcome->coinsText->text, std::to_string(score));
    }

    // The first driver is gone by now and the folder is the same, so the muted sound and the open
    // level 2 can only come from what the first run stored.
    GameDriver second(data.path());
    ASSERT_TRUE(second.waitForScene("welcome", kLoadingSeconds + 0.5f));
    second.app().step();
    EXPECT_FALSE(second.gameSession().sound) << "the sound setting outlives the run";
    ASSERT_TRUE(second.tap("play"));
    ASSERT_TRUE(second.waitForScene("play", 1.0f));
    EXPECT_EQ(second.playState().level, 2) << "the second run starts at the highest unlocked level";
}

TEST(WholeGame, ALostLevelRestartsFromScoreZero) {
    platform::test::TempFolder data;
    GameDriver game(data.path());
    ASSERT_TRUE(game.waitForScene("welcome", kLoadingSeconds + 0.5f));
    game.app().step();
    ASSERT_TRUE(game.tap("play"));
    ASSERT_TRUE(game.waitForScene("play", 1.0f));

    PlayFixture play(game.app());
    play.startPlaying();
    // A single chain of three scores something but stays under the target, which the test checks
    // after the countdown has run out.
    play.drag(chainOf(play.gameSession(), 3));
    play.waitUntilSettled();
    ASSERT_GT(play.playState().levelInPlay.score().points(), 0);
    ASSERT_TRUE(game.app().stepUntil([&play] { return play.playState().flow.phase() == model::Phase::Lost; }, 90 * 60));
    EXPECT_LT(play.playState().levelInPlay.score().points(), play.playState().targetScore);

    // Restart loads "play" over "play", so the scene name cannot show that anything happened. A
    // growing load count does.
    const int loadsBefore = game.app().engine().scenes().loadCount();
    ASSERT_TRUE(game.tap("restart"));
    ASSERT_TRUE(game.app().stepUntil([&] { return game.app().engine().scenes().loadCount() > loadsBefore; }, 10));
    EXPECT_EQ(game.scene(), "play");
    EXPECT_EQ(play.playState().level, 1);
    EXPECT_EQ(play.playState().levelInPlay.score().points(), 0);
    EXPECT_NE(play.playState().flow.phase(), model::Phase::Lost);
    // The default of 0 lets a missing entry pass as well as a stored 0.
    EXPECT_EQ(game.app().preferences().getInt("Coins", 0), 0) << "a lost level pays nothing";
}

}  // namespace
}  // namespace orchard::game::test
