// The win panel on the real play scene: stars, coins (and the line that says
// them), the recorded win and the winning sound when it opens, and where
// "next", "retry", "menu" and the back key go, with the win kept whichever is
// taken, also when the file cannot be written.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/Toasts.h"
#include "engine/ui/Text.h"
#include "engine/World.h"
#include "game/core/LevelSetup.h"
#include "game/levels/LevelFile.h"
#include "game/screens/WelcomeScreen.h"
#include "game/screens/WinPanel.h"
#include "platform/Log.h"
#include "PlayFixture.h"
#include "ScreensTestSupport.h"

namespace orchard::game::test {
namespace {

// Every level in these tests lasts this long, which keeps the wait for the panel in win() short.
constexpr float kLimit = 1.0f;

/// Levels 1 to 84, each 1 s long, with target 100 × its number except level
/// 12 (target 300); levels up to 12 are open.
std::shared_ptr<LevelList> levelList() {
    auto levels = std::make_shared<LevelList>();
    for (int n = 1; n <= 84; ++n) {
        auto record = makeLevel(n, n == 12 ? 300 : 100 * n, kLimit);
        // Level 13 is the first locked one, so a win on level 12 has a level to open while 14
        // shows that no further one opens.
        record->locked = n > 12;
        levels->push_back(record);
    }
    return levels;
}

class WinPanelTest : public ::testing::Test {
protected:
    /// Plays `level` of `levels_` to a win with `score`, with the stored coins
    /// `coins`, and runs the panel's first frame.
    void win(int level, int score, bool sound = true, int coins = 0) {
        // emplace() destroys an earlier fixture before it builds the new one. The level list is
        // shared and not copied, so the win changes the records that record() reads, and a case
        // can prepare them before calling win().
        play_.emplace(PlayStart{.level = level, .levels = levels_, .sound = sound});
        // The balance has to be stored before the win, because the panel adds the coins to what it
        // finds there.
        app().preferences().setInt("Coins", coins);
        play_->waitForStart();
        // The score is set once the level has started, and the panel then opens without a move
        // being played.
        playState().levelInPlay.restartScore(model::LevelScore(score));
        // A failed ASSERT leaves this helper only. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE so that the test ends as well.
        ASSERT_TRUE(app().stepUntil([this] { return panel().activeSelf(); }, 200));
        app().step();
    }
    headless::HeadlessApp& app() { return play_->app(); }
    PlayState& playState() { return play_->playState(); }
    GameSession& gameSession() { return play_->gameSession(); }
    engine::GameObject& panel() const { return *play_->object("WinUI"); }
    void press(const char* button) { tap(app(), childNamed(panel(), button)); }
    // Level numbers start at 1 and the list at 0. The same shift explains stored[11] for level 12
    // and stored[12] for level 13 further down.
    LevelRecord& record(int level) const { return *(*levels_)[static_cast<std::size_t>(level - 1)]; }
    std::filesystem::path levelFile() { return app().dataFolder() / "DataFile" / "MapData.dat"; }
    // A new LevelFile reads the list back from disk, so the checks see what was written and not
    // the records in memory.
    LevelList readLevelFile() {
        LevelFile file;
        file.path = levelFile().string();
        return file.load();
    }
    std::optional<std::string> pending() { return app().engine().scenes().pendingScene(); }
    int coins() { return app().preferences().getInt("Coins", -1); }
    int objectsNamed(const char* name) {
        int count = 0;
        // An object already asked to go may still be in the world's list, so it is left out of the
        // count.
        for (const engine::GameObject* object : app().world().objects())
            if (object->name() == name && !object->destroyRequested()) ++count;
        return count;
    }
    std::string toast() { return std::string(app().engine().toasts().current()); }

    // Declared before the fixture that uses it. A test that needs untouched records assigns a new
    // list before the next win().
    std::shared_ptr<LevelList> levels_ = levelList();
    std::optional<PlayFixture> play_;
};

TEST_F(WinPanelTest, OpensWithTheStarsTheNumbersTheCoinsAndTheWinningSound) {
    // A score of 340 against a target of 300 is a margin of 40, which earns one star, and 1000
    // stored coins become 1340.
    ASSERT_NO_FATAL_FAILURE(win(12, 340, true, 1000));
    const WinPanel& screen = play_->component<WinPanel>();
    EXPECT_EQ(playState().flow.phase(), model::Phase::Won);
    EXPECT_EQ(playState().stars, 1) << "340 is below target + 50";
    EXPECT_EQ(playState().bestScore, 340);
    std::vector<std::string> stars;
    for (const auto& place : screen.starPlaces) stars.push_back(place.get()->sprite.name);
    EXPECT_EQ(stars, (std::vector<std::string>{"star_on", "star_off", "star_off"}));
    EXPECT_EQ(shownNumber(screen.scoreDigits), "340");
    EXPECT_EQ(shownNumber(screen.targetDigits), "300");
    EXPECT_NEAR(shownCentre(screen.scoreDigits), 0.0f, 1e-4f);
    EXPECT_NEAR(shownCentre(screen.targetDigits), 0.0f, 1e-4f);
    EXPECT_EQ(textsIn(panel()), (std::vector<std::string>{"Score", "Target", "+340 coins"})) << "each number once";
    EXPECT_EQ(coins(), 1340);

    EXPECT_EQ(app().audio().playCount("win"), 1);
    EXPECT_EQ(objectsNamed("sound_win"), 1);
    // A little more than 2.7 s, so that the copy's time has run out by the check below.
    app().stepSeconds(2.8f);
    EXPECT_EQ(objectsNamed("sound_win"), 0) << "the sound's copy goes after 2.7 s";
    // The panel has been open for many frames by now, so a payment repeated each frame would show
    // here.
    EXPECT_EQ(coins(), 1340) << "added once";
}

TEST_F(WinPanelTest, SaysHowManyCoinsTheWinPaidBesideTheScore) {
    win(12, 6760, true, 500);
    const WinPanel& screen = play_->component<WinPanel>();
    EXPECT_EQ(screen.coinsText.get()->text, "+6,760 coins");
    // The balance goes from 500 to 7260, and the difference of 6760 must equal both the panel's
    // own figure and the number in the line.
    EXPECT_EQ(coins() - 500, screen.coinsPaid()) << "the line says what the balance got";
    const engine::GameObject& line = childNamed(panel(), "coins_won");
    EXPECT_TRUE(line.activeInHierarchy());
    EXPECT_GT(line.worldPosition().y, childNamed(panel(), "target_label").worldPosition().y)
        << "between the score and the target";
    EXPECT_LT(line.worldPosition().y, childNamed(panel(), "score_digits").worldPosition().y);
}

TEST(WinPanelCoinsLine, GroupsThousandsAndNamesOneCoin) {
    // Only exactly 1 takes the singular; 0 takes the plural. 999 and 1000 lie on either side of
    // the first comma, and 1234567 needs two.
    const std::pair<int, const char*> cases[] = {{0, "+0 coins"},        {1, "+1 coin"},
                                                 {999, "+999 coins"},    {1000, "+1,000 coins"},
                                                 {6760, "+6,760 coins"}, {1234567, "+1,234,567 coins"}};
    for (const auto& [coins, line] : cases) EXPECT_EQ(WinPanel::coinsLine(coins), line) << coins;
}

TEST_F(WinPanelTest, WithSoundOffThereIsNoWinningSound) {
    ASSERT_NO_FATAL_FAILURE(win(12, 340, false));
    EXPECT_EQ(app().audio().playCount("win"), 0);
    EXPECT_EQ(objectsNamed("sound_win"), 0);
}

TEST_F(WinPanelTest, CoinsStopAtTheLargestBalanceInsteadOfWrapping) {
    // The balance starts 100 below the limit and the win pays 340, so a plain sum would pass the
    // 32-bit maximum by 240.
    ASSERT_NO_FATAL_FAILURE(win(12, 340, true, std::numeric_limits<std::int32_t>::max() - 100));
    EXPECT_EQ(coins(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(WinPanelTest, EachButtonShowsOnlyItsOwnPressedLookWhileHeld) {
    ASSERT_NO_FATAL_FAILURE(win(12, 340));
    const char* const buttons[] = {"retry", "next", "menu"};
    for (const char* held : buttons) {
        SCOPED_TRACE(held);
        app().pressWorld(pointOf(childNamed(panel(), held)));
        app().step();
        // All three looks are checked for each held button, so a look left over from the pass
        // before would fail here too.
        for (const char* button : buttons)
            EXPECT_EQ(childNamed(panel(), (std::string(button) + "_pressed").c_str()).activeSelf(), button == held)
                << button;
        // Lifted over the panel's own background: nothing fires, the look goes.
        app().moveWorld(pointOf(childNamed(panel(), "star_2")));
        app().step();
        app().releaseWorld(pointOf(childNamed(panel(), "star_2")));
        app().step();
        EXPECT_FALSE(childNamed(panel(), (std::string(held) + "_pressed").c_str()).activeSelf());
    }
    // Checked once after the loop, this covers all three lifts: none of them chose a scene or
    // changed the level.
    EXPECT_FALSE(pending().has_value());
    EXPECT_EQ(playState().level, 12);
}

TEST_F(WinPanelTest, ShowsOneTwoOrThreeStarsByTheMarginOverTheTarget) {
    // The target is 300, so the margins are 49, 50, 99 and 100. The second star comes at 50 and
    // the third at 100, with the values just below them still earning one star less.
    const std::pair<int, std::vector<std::string>> cases[] = {
        {349, {"star_on", "star_off", "star_off"}},
        {350, {"star_on", "star_on", "star_off"}},
        {399, {"star_on", "star_on", "star_off"}},
        {400, {"star_on", "star_on", "star_on"}},
    };
    // The passes share one level list, and a record keeps its best stars. The scores therefore
    // have to rise: after 400 had stored three stars, a later 349 could not bring the record back
    // to one.
    for (const auto& [score, expected] : cases) {
        SCOPED_TRACE(score);
        play_.reset();
        ASSERT_NO_FATAL_FAILURE(win(12, score));
        std::vector<std::string> stars;
        for (const auto& place : play_->component<WinPanel>().starPlaces) stars.push_back(place.get()->sprite.name);
        EXPECT_EQ(stars, expected);
        EXPECT_EQ(record(12).stars, static_cast<int>(std::count(expected.begin(), expected.end(), "star_on")));
    }
}

TEST_F(WinPanelTest, TheWinIsRecordedAndSavedWhenThePanelOpens) {
    // The capture starts before the win because the save happens as the panel opens.
    platform::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(win(12, 340));
    EXPECT_TRUE(log.contains("saved!"));
    EXPECT_EQ(record(12).highScore, 340);
    EXPECT_EQ(record(12).stars, 1);
    EXPECT_FALSE(record(13).locked);
    EXPECT_TRUE(record(14).locked);
    const LevelList stored = readLevelFile();
    // The size is asserted first because the lines below index into the list.
    ASSERT_EQ(stored.size(), 84u);
    EXPECT_EQ(stored[11]->highScore, 340);
    EXPECT_EQ(stored[11]->stars, 1);
    EXPECT_FALSE(stored[12]->locked);
    EXPECT_TRUE(stored[13]->locked);
    EXPECT_FALSE(pending().has_value()) << "nothing goes on before a button";
}

TEST_F(WinPanelTest, NextStartsTheFollowingLevelWithoutSavingAgain) {
    ASSERT_NO_FATAL_FAILURE(win(12, 340));
    // Started after the win, so the save made when the panel opened is not in this log and a
    // second one would be noticed.
    platform::LogCapture log;
    press("next");
    EXPECT_FALSE(log.contains("saved!"));
    EXPECT_EQ(pending(), std::optional<std::string>("play"));
    EXPECT_EQ(playState().level, 13);
    // The press only sets the pending scene; this frame loads it. Level 13 then shows its own
    // target, 100 × 13 = 1300.
    app().step();
    EXPECT_EQ(playState().targetScore, 1300);
    EXPECT_EQ(playState().flow.phase(), model::Phase::CountingDown);
    EXPECT_FALSE(panel().activeSelf());
}

TEST_F(WinPanelTest, RetryMenuAndTheBackKeyKeepTheWin) {
    struct Leave {
        const char* how;
        const char* scene;
    };
    for (const Leave leave : {Leave{"retry", "play"}, Leave{"menu", "welcome"}, Leave{"back key", "welcome"}}) {
        SCOPED_TRACE(leave.how);
        play_.reset();
        // A fresh list locks level 13 again and clears the score, so each way out has to prove its
        // own save.
        levels_ = levelList();
        ASSERT_NO_FATAL_FAILURE(win(12, 340));
        if (std::string(leave.how) == "back key") {
            app().pressBack();
            app().step();
        } else {
            press(leave.how);
        }
        EXPECT_EQ(pending(), std::optional<std::string>(leave.scene));
        EXPECT_EQ(playState().level, 12);
        // The switch takes effect in this frame; until then the chosen scene is only pending.
        app().step();
        EXPECT_EQ(app().engine().scenes().activeScene(), leave.scene);
        EXPECT_EQ(coins(), 340) << "the coins stay";
        const LevelList stored = readLevelFile();
        ASSERT_EQ(stored.size(), 84u);
        EXPECT_EQ(stored[11]->stars, 1);
        EXPECT_EQ(stored[11]->highScore, 340);
        EXPECT_FALSE(stored[12]->locked) << "the next level stays open";
    }
    // The last way out in the list is the back key, so the app is now on the welcome scene.
    // Reordering the list so that "retry" comes last would break this part.
    EXPECT_EQ(play_->component<WelcomeScreen>().coinsText.get()->text, "340")
        << "the welcome screen shows the won coins";
    // The play button goes on to the level the win opened.
    play_->component<WelcomeScreen>().play();
    ASSERT_TRUE(app().stepUntil([this] { return app().engine().scenes().activeScene() == "play"; }, 10));
    EXPECT_EQ(playState().level, 13);
}

TEST_F(WinPanelTest, AfterTheLastLevelComesTheFirstAndNothingIsUnlocked) {
    // The score equals the target of 84 × 100 exactly: a margin of 0 still wins and gives one
    // star.
    ASSERT_NO_FATAL_FAILURE(win(84, 8400));
    std::vector<bool> lockedBefore;
    for (const auto& level : *levels_) lockedBefore.push_back(level->locked);
    press("next");
    EXPECT_EQ(record(84).highScore, 8400);
    EXPECT_EQ(record(84).stars, 1);
    std::vector<bool> lockedAfter;
    for (const auto& level : *levels_) lockedAfter.push_back(level->locked);
    EXPECT_EQ(lockedAfter, lockedBefore);
    // There is no level 85, so "next" wraps round to level 1, whose target of 100 is checked after
    // the scene has loaded.
    EXPECT_EQ(playState().level, 1);
    app().step();
    EXPECT_EQ(playState().targetScore, 100);
}

TEST_F(WinPanelTest, ABetterEarlierWinKeepsItsStarsAndBestScore) {
    // The better result is put into the record before play starts, so both the best score on the
    // panel and the saved file have to prefer 900 to 340.
    record(12).stars = 3;
    record(12).highScore = 900;
    ASSERT_NO_FATAL_FAILURE(win(12, 340));
    EXPECT_EQ(playState().bestScore, 900);
    press("next");
    EXPECT_EQ(record(12).stars, 3);
    EXPECT_EQ(record(12).highScore, 900);
    EXPECT_EQ(readLevelFile()[11]->highScore, 900);
}

TEST_F(WinPanelTest, AFailingSaveTellsThePlayerAndNextStaysUntilItIsWritten) {
    // A regular file where the level file's folder belongs: no writer, root included, gets past it.
    play_.emplace(PlayStart{.level = 12, .levels = levels_});
    // The file has to be placed after the app exists, since that supplies the data folder, and
    // before the panel opens and saves. The temporary stream closes at the end of the statement.
    std::ofstream(app().dataFolder() / "DataFile") << "not a folder";
    platform::LogCapture log;
    play_->waitForStart();
    playState().levelInPlay.restartScore(model::LevelScore(340));
    ASSERT_TRUE(app().stepUntil([this] { return panel().activeSelf(); }, 200));
    app().step();
    EXPECT_FALSE(log.contains("saved!"));
    // Any text will do; the test does not fix the wording of the message.
    EXPECT_NE(toast(), "");
    EXPECT_EQ(record(12).stars, 1) << "the records keep their new values";
    EXPECT_FALSE(record(13).locked);

    // After a failed save "next" tries to write again. The folder is still blocked, so the level
    // stays at 12 and no scene is chosen.
    press("next");
    EXPECT_FALSE(log.contains("saved!"));
    EXPECT_EQ(playState().level, 12);
    EXPECT_FALSE(pending().has_value());
    // One more frame shows that the panel stays open instead of closing late.
    app().step();
    EXPECT_TRUE(panel().activeSelf());

    // Once the folder can be made, "next" writes the win and goes on.
    std::filesystem::remove(app().dataFolder() / "DataFile");
    press("next");
    EXPECT_TRUE(log.contains("saved!"));
    EXPECT_EQ(playState().level, 13);
    EXPECT_EQ(pending(), std::optional<std::string>("play"));
    // Read back from disk, index 12 is level 13, so the retried save holds the unlock made when
    // the panel opened.
    EXPECT_FALSE(readLevelFile()[12]->locked);
}

}  // namespace
}  // namespace orchard::game::test
