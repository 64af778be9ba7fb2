// The end of a level on the real play scene when the countdown runs out during
// a chain: a chain still held is dropped without points, and the points of a
// chain released in time are all counted before the panel opens, so the
// panel, the coins and the score above the board show one number.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../PieceWrites.h"
#include "engine/SpriteRenderer.h"
#include "game/board/LevelNumbers.h"
#include "game/board/Piece.h"
#include "game/core/LevelClock.h"
#include "game/core/LevelSetup.h"
#include "game/screens/GameOverPanel.h"
#include "game/screens/WinPanel.h"
#include "PlayFixture.h"

namespace orchard::game::test {
namespace {

constexpr float kLimit = 4.0f;
constexpr float kFrame = 1.0f / 60.0f;

/// The number a row of digit renderers shows: the enabled digits, highest
/// place first ("240"); digit sprites are named "digit_N".
std::string shownNumber(const std::array<LevelNumbers::DigitRenderer, 5>& row) {
    std::string shown;
    for (auto place = row.rbegin(); place != row.rend(); ++place)
        if (const engine::SpriteRenderer* digit = place->get(); digit != nullptr && digit->isActiveAndEnabled())
            shown += digit->sprite.name.back();
    return shown;
}

/// The seven cells of the chain, up the last column from the bottom.
std::vector<Cell> chainCells() {
    std::vector<Cell> cells;
    for (int height = 0; height < 7; ++height) cells.push_back({6, height});
    return cells;
}

/// A level of kLimit seconds with `target`, a board whose only chain is
/// chainCells() (its fourth member a cross power piece when `power`, whose
/// row reaches back to pieces that take their frame step before it), settled
/// and running.
std::unique_ptr<PlayFixture> levelWithChain(int target, bool power) {
    auto play = std::make_unique<PlayFixture>(PlayStart{.levels = listOf(makeLevel(1, target, kLimit))});
    play->arrangeNoChains();
    const std::vector<Cell> chain = chainCells();
    for (std::size_t i = 0; i < chain.size(); ++i)
        play->arrange(chain[i], PlayFixture::kChainKind,
                      power && i == 3 ? model::Special::Cross : model::Special::Plain);
    play->startPlaying();
    return play;
}

/// Presses on the chain's first piece and moves over the other six, without releasing.
void holdChain(PlayFixture& play) {
    const std::vector<Cell> chain = chainCells();
    play.press(chain.front());
    for (std::size_t i = 1; i < chain.size(); ++i) play.moveTo(chain[i]);
}

TEST(PlayScene, AChainStillHeldWhenTheTimeRunsOutIsDroppedWithoutPoints) {
    auto play = levelWithChain(100, false);
    holdChain(*play);
    ASSERT_EQ(play->playState().chain.size(), 7u);
    ASSERT_EQ(play->playState().segments.size(), 6u);
    ASSERT_TRUE(play->app().stepUntil([&play] { return play->playState().flow.timeIsUp(); }, 600));
    play->app().step();
    EXPECT_TRUE(play->playState().chain.empty());
    EXPECT_TRUE(play->playState().segments.empty()) << "the segments go with the chain";
    for (const Cell& cell : chainCells()) {
        const Piece* piece = play->pieceAt(cell);
        ASSERT_NE(piece, nullptr) << "a member was cleared";
        EXPECT_FALSE(piece->isSelected);
    }

    // Lifted after the end: nothing is scored, and the panel says what the board says.
    play->release(chainCells().back());
    play->app().stepSeconds(1.0f);
    EXPECT_EQ(play->playState().levelInPlay.score().points(), 0);
    EXPECT_TRUE(play->object("GameOverUI")->activeSelf());
    EXPECT_EQ(shownNumber(play->component<LevelNumbers>().scoreDigits), "0");
    EXPECT_EQ(shownNumber(play->component<GameOverPanel>().scoreDigits), "0");
    for (const Cell& cell : chainCells()) EXPECT_NE(play->pieceAt(cell), nullptr);
}

TEST(PlayScene, TheTimeUpTakesNoNewPressNorThePauseButton) {
    auto play = levelWithChain(100, false);
    ASSERT_TRUE(play->app().stepUntil([&play] { return play->playState().flow.timeIsUp(); }, 600));
    play->drag(chainCells());
    play->app().pressBack();
    play->app().step();
    EXPECT_EQ(play->playState().levelInPlay.score().points(), 0);
    EXPECT_FALSE(play->object("PauseUI")->activeSelf());
}

TEST(PlayScene, AChainReleasedInTimeCountsInFullOnThePanelTheCoinsAndTheBoard) {
    for (const bool power : {false, true}) {
        SCOPED_TRACE(power ? "with a cross power piece" : "plain");
        auto play = levelWithChain(100, power);
        play->app().preferences().setInt("Coins", 0);
        holdChain(*play);
        // Released in the last frames of the level: its pieces (and those the
        // power takes) are still clearing when the countdown passes 0.
        ASSERT_TRUE(play->app().stepUntil([&play] { return play->playState().secondsLeft < 1.5f * kFrame; }, 600));
        play->release(chainCells().back());
        bool waited = false;
        ASSERT_TRUE(play->app().stepUntil(
            [&] {
                waited = waited || (play->playState().flow.phase() == model::Phase::TimeUp);
                return play->object("WinUI")->activeSelf();
            },
            120));
        play->app().step();
        EXPECT_GE(play->playState().levelInPlay.score().points(), 240) << "seven pieces of 20 and the bonus of 100";
        if (power) {
            EXPECT_TRUE(waited) << "the panel waited for points still coming in";
            EXPECT_GT(play->playState().levelInPlay.score().points(), 240) << "the power's pieces count too";
        }
        const std::string score = std::to_string(play->playState().levelInPlay.score().points());
        EXPECT_EQ(shownNumber(play->component<WinPanel>().scoreDigits), score);
        EXPECT_EQ(shownNumber(play->component<LevelNumbers>().scoreDigits), score);
        EXPECT_EQ(play->app().preferences().getInt("Coins", 0), play->playState().levelInPlay.score().points());
        EXPECT_FALSE(LevelClock::piecesStillScoring(play->playState()));
        play->app().stepSeconds(1.0f);
        EXPECT_EQ(std::to_string(play->playState().levelInPlay.score().points()), score)
            << "nothing scores after the panel opened";
    }
}

TEST(PlayScene, APieceSwitchedOffWhileBeingClearedDoesNotHoldTheDecision) {
    auto play = levelWithChain(100, false);
    ASSERT_TRUE(play->app().stepUntil([&play] { return play->playState().secondsLeft < 1.5f * kFrame; }, 600));
    // Its object off, the piece runs no frame step, so it never adds its
    // points: the level is decided without them.
    Piece* piece = play->pieceAt(chainCells().front());
    ASSERT_NE(piece, nullptr);
    markClearing(*piece);
    piece->gameObject().setActive(false);
    ASSERT_TRUE(play->app().stepUntil([&play] { return play->playState().flow.decided(); }, 30));
    EXPECT_FALSE(piece->clearStepsRun);
    EXPECT_EQ(play->playState().levelInPlay.score().points(), 0);
    EXPECT_TRUE(play->object("GameOverUI")->activeSelf());
}

}  // namespace
}  // namespace orchard::game::test
