// Two games in one process, each with its own app, engine, world and
// session: what one player does never reaches the other's game.

#include <gtest/gtest.h>

#include <vector>

#include "game/board/Piece.h"
#include "game/session/GameSession.h"
#include "PlayFixture.h"

namespace orchard::game::test {
namespace {

TEST(TwoSessions, PlayingOneGameLeavesTheOtherAsItWas) {
    PlayFixture first({.level = 3, .levels = nullptr, .seed = 11, .sound = true});
    PlayFixture second({.level = 17, .levels = nullptr, .seed = 12, .sound = false});
    ASSERT_NE(&first.gameSession(), &second.gameSession());
    EXPECT_EQ(first.playState().level, 3);
    EXPECT_EQ(second.playState().level, 17);
    EXPECT_NE(first.playState().targetScore, second.playState().targetScore);
    EXPECT_TRUE(first.gameSession().sound);
    EXPECT_FALSE(second.gameSession().sound);

    first.startPlaying();
    second.startPlaying();
    const std::vector<Cell> chain = chainOf(first.gameSession(), 4);
    ASSERT_GE(chain.size(), 3u);
    const int secondCountdown = static_cast<int>(second.playState().secondsLeft * 60.0f);

    // The first player draws a chain while the second game stands still.
    first.press(chain.front());
    for (std::size_t k = 1; k < chain.size(); ++k) first.moveTo(chain[k]);
    EXPECT_EQ(first.playState().chain.size(), chain.size());
    EXPECT_TRUE(second.playState().chain.empty());
    first.release(chain.back());
    ASSERT_TRUE(first.waitUntilSettled());

    EXPECT_GT(first.playState().score, 0);
    EXPECT_EQ(second.playState().score, 0);
    EXPECT_TRUE(second.gameSession().refills.empty());
    EXPECT_EQ(static_cast<int>(second.playState().secondsLeft * 60.0f), secondCountdown)
        << "the second clock runs only with its own frames";
    EXPECT_TRUE(second.boardSettled());
    for (const Piece* piece : second.pieces()) EXPECT_FALSE(piece->isSelected || piece->toClear);

    // The second game pauses; the first goes on counting.
    ASSERT_TRUE(second.playState().flow.apply(model::FlowEvent::Pause));
    const float before = first.playState().secondsLeft;
    first.app().step(30);
    EXPECT_LT(first.playState().secondsLeft, before);
    EXPECT_FALSE(first.playState().flow.paused());
}

}  // namespace
}  // namespace orchard::game::test
