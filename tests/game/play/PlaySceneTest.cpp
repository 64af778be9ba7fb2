/*
 * Loads the play scene once and checks that it starts with 63 pieces, which settle soon after the
 * start delay.
 */
#include <gtest/gtest.h>

#include "game/core/LevelSetup.h"
#include "PlayFixture.h"

namespace orchard::game::test {
namespace {

TEST(PlayScene, FillsTheBoardWithNineRestingPiecesPerColumn) {
    PlayFixture play;
    EXPECT_EQ(play.playState().pieces.size(), 63u);
    play.waitForStart();
    EXPECT_TRUE(play.waitUntilSettled(120)) << play.boardProblem();
}

}  // namespace
}  // namespace orchard::game::test
