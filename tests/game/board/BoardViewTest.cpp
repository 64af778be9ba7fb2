// The settled board every waiter shares (the bot, the screenshot tool, the
// state dumps): one fault of each kind keeps a full, resting board from
// counting as settled.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "../PieceWrites.h"
#include "BoardTestSupport.h"
#include "game/board/BoardView.h"
#include "game/board/Piece.h"
#include "game/session/GameSession.h"

namespace orchard::game::test {
namespace {

struct Unsettled {
    const char* name;
    /// Spoils a settled board in one way, given its session and the piece
    /// at (3, 4), without a frame run.
    std::function<void(GameSession&, Piece&)> spoil;
};

void PrintTo(const Unsettled& c, std::ostream* out) { *out << c.name; }

class SettledBoard : public BoardTest, public ::testing::WithParamInterface<Unsettled> {};

TEST_P(SettledBoard, IsNotSettledWithOneFault) {
    startBoard();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(boardSettled(gameSession())) << "a full board at rest";
    GetParam().spoil(gameSession(), pieceAt(3, 4));
    EXPECT_FALSE(boardSettled(gameSession()));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SettledBoard,
    ::testing::Values(Unsettled{"a piece still being cleared", [](GameSession&, Piece& piece) { markClearing(piece); }},
                      Unsettled{"a refill still queued",
                                [](GameSession& game, Piece&) {
                                    game.refills.push({2, 8});
                                }},
                      Unsettled{"a piece still falling",
                                [](GameSession&, Piece& piece) { piece.verticalSpeed = -0.5f; }},
                      Unsettled{"a piece short", [](GameSession& game, Piece&) { game.play.pieces.pop_back(); }}));

}  // namespace
}  // namespace orchard::game::test
