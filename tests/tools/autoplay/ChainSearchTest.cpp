// The bot's chain search on boards laid out by hand: every chain it returns
// is one a finger can draw (one kind, each cell touching the one before, no
// cell twice), and each strategy picks the chain its player would.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ChainSearch.h"
#include "Strategy.h"

namespace orchard::autoplay {
namespace {

using game::model::Board;

/// A full board from rows of kind digits, top row first ('1'..'9'); a
/// lower-case letter after a digit is not used: powers go in by setPower().
Board boardOf(const std::vector<std::string>& rowsTopFirst) {
    Board board;
    for (int row = 0; row < kHeights; ++row)
        for (int column = 0; column < kColumns; ++column)
            board.set({column, kHeights - 1 - row},
                      {rowsTopFirst[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] - '0'});
    return board;
}

void setKind(Board& board, Cell cell, int kind) {
    game::model::Cell contents = board.at(cell);
    contents.kind = kind;
    board.set(cell, contents);
}

/// The special of the piece on `cell`.
void setSpecial(Board& board, Cell cell, game::model::Special special) {
    board.set(cell, game::model::Cell::piece(board.at(cell).kind, special));
}

/// No two touching cells share a kind, except where a scenario writes its own.
const std::vector<std::string> kNoChains{"1212121", "3434343", "1212121", "3434343", "1212121",
                                         "3434343", "1212121", "3434343", "1212121"};

void expectDrawable(const Board& board, const std::vector<Cell>& chain) {
    std::set<Cell> seen;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        ASSERT_TRUE(game::model::onGrid(chain[i]));
        EXPECT_TRUE(seen.insert(chain[i]).second) << "a cell twice";
        EXPECT_EQ(board.at(chain[i]).kind, board.at(chain.front()).kind) << "mixed kinds";
        if (i > 0) {
            EXPECT_LE(std::abs(chain[i].column - chain[i - 1].column), 1);
            EXPECT_LE(std::abs(chain[i].height - chain[i - 1].height), 1);
        }
    }
}

TEST(ChainSearch, EachStrategyTakesTheChainItsPlayerWould) {
    std::vector<std::string> rows = kNoChains;
    rows[8] = "5551216";  // bottom row: three 5s at the left; a 6 at the right
    rows[7] = "3434366";  // the 6s run up the right edge: five of them
    rows[6] = "1212166";
    Board board = boardOf(rows);
    setKind(board, {2, 3}, 7);  // a chain of three 7s with a frozen and a power piece
    setKind(board, {3, 3}, 7);
    setKind(board, {4, 3}, 7);
    setSpecial(board, {2, 3}, game::model::Special::Frozen);
    setSpecial(board, {4, 3}, game::model::Special::Line);

    const std::vector<Cell> greedy = chooseChain(board, Strategy::Greedy);
    ASSERT_NO_FATAL_FAILURE(expectDrawable(board, greedy));
    EXPECT_EQ(greedy.size(), 5u);
    EXPECT_EQ(board.at(greedy.front()).kind, 6);

    const std::vector<Cell> powers = chooseChain(board, Strategy::Powers);
    ASSERT_NO_FATAL_FAILURE(expectDrawable(board, powers));
    EXPECT_EQ(powers.size(), 3u);
    EXPECT_EQ(board.at(powers.front()).kind, 7);

    // The search goes column by column from the bottom left: the 5s come first.
    const std::vector<Cell> hasty = chooseChain(board, Strategy::Hasty);
    EXPECT_EQ(hasty, (std::vector<Cell>{{0, 0}, {1, 0}, {2, 0}}));
}

TEST(ChainSearch, SpecialsInAChainTooShortToCountDoNotWinIt) {
    std::vector<std::string> rows = kNoChains;
    rows[8] = "5521216";
    rows[7] = "3434366";
    Board board = boardOf(rows);
    setSpecial(board, {0, 0}, game::model::Special::Area);
    setSpecial(board, {1, 0}, game::model::Special::Cross);
    const std::vector<Cell> powers = chooseChain(board, Strategy::Powers);
    EXPECT_EQ(powers.size(), 3u) << "two power pieces in a chain of two fire nothing";
    EXPECT_EQ(board.at(powers.front()).kind, 6);
}

TEST(ChainSearch, AOneKindBoardStaysBoundedAndDrawable) {
    const Board board = boardOf(std::vector<std::string>(kHeights, "1111111"));
    const std::vector<Cell> longest = findChain(board, {});
    ASSERT_NO_FATAL_FAILURE(expectDrawable(board, longest));
    EXPECT_GE(longest.size(), 9u);
    EXPECT_EQ(findChain(board, {.maxLength = 4}).size(), 4u);
}

TEST(ChainSearch, ABoardWithoutPairsGivesASingleCellAndAnEmptyOneNothing) {
    EXPECT_EQ(findChain(boardOf(kNoChains), {}).size(), 1u);
    EXPECT_TRUE(findChain(Board{}, {}).empty());
}

}  // namespace
}  // namespace orchard::autoplay
