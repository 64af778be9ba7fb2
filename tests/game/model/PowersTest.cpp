// Which pieces each power clears, on the model's board.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/model/Powers.h"

namespace orchard::game::model {
namespace {

using Cells = std::set<std::pair<int, int>>;

/// A full board of plain pieces with some specials, and the cells a power
/// piece on `source` clears.
Cells cleared(Special power, GridPos source, LineAxis axis, const std::vector<std::pair<GridPos, Special>>& specials) {
    Board board;
    for (int c = 0; c < kColumns; ++c)
        for (int h = 0; h < kHeights; ++h) board.set({c, h}, Cell::piece(1));
    // The listed specials go in before the source, so the power piece wins if a test names its
    // cell twice.
    for (const auto& [at, special] : specials) board.set(at, Cell::piece(1, special));
    board.set(source, Cell::piece(1, power));
    Cells result;
    // Every cell is asked, the source included, and as not yet being cleared. The area and line
    // expectations leave the source out, while the cross power reports it as part of its column.
    for (int c = 0; c < kColumns; ++c)
        for (int h = 0; h < kHeights; ++h)
            if (powerClears(power, source, axis, {c, h}, board.at({c, h}), false)) result.insert({c, h});
    return result;
}

TEST(Powers, TheAreaPowerClearsThePlainPiecesAroundIt) {
    // Of the eight neighbours of {3, 4}, the frozen {2, 5} and the line piece on {4, 3} are
    // spared, which leaves six.
    EXPECT_EQ(cleared(Special::Area, {3, 4}, LineAxis::Column, {{{2, 5}, Special::Frozen}, {{4, 3}, Special::Line}}),
              (Cells{{2, 3}, {2, 4}, {3, 3}, {3, 5}, {4, 4}, {4, 5}}));
    EXPECT_EQ(cleared(Special::Area, {0, 0}, LineAxis::Column, {}), (Cells{{0, 1}, {1, 0}, {1, 1}})) << "a corner";
}

TEST(Powers, TheLinePowerClearsItsColumnOrItsRowOfPlainPieces) {
    // Nine cells in the column, less the source on height 2 and the frozen piece on height 7.
    EXPECT_EQ(cleared(Special::Line, {5, 2}, LineAxis::Column, {{{5, 7}, Special::Frozen}}),
              (Cells{{5, 0}, {5, 1}, {5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 8}}));
    EXPECT_EQ(cleared(Special::Line, {5, 2}, LineAxis::Row, {{{1, 2}, Special::Cross}}),
              (Cells{{0, 2}, {2, 2}, {3, 2}, {4, 2}, {6, 2}}));
}

TEST(Powers, OnlyTheLinePowerLeavesAPieceAlreadyBeingClearedAlone) {
    const Cell plain = Cell::piece(1);
    // The last argument says that the target is already being cleared. The targets lie within
    // reach of each power, so that flag alone decides the answer.
    EXPECT_FALSE(powerClears(Special::Line, {5, 2}, LineAxis::Column, {5, 4}, plain, true));
    EXPECT_FALSE(powerClears(Special::Line, {5, 2}, LineAxis::Row, {1, 2}, plain, true));
    EXPECT_TRUE(powerClears(Special::Area, {3, 4}, LineAxis::Column, {3, 5}, plain, true));
    EXPECT_TRUE(powerClears(Special::Cross, {1, 6}, LineAxis::Row, {1, 0}, plain, true));
}

TEST(Powers, TheCrossPowerClearsItsWholeColumnAndThePlainPiecesOfItsRow) {
    Cells expected;
    for (int h = 0; h < kHeights; ++h) expected.insert({1, h});
    // Column 1 is already in the set, and {3, 6} is frozen, so the row spares it. The specials on
    // {1, 0} and {1, 8} are cleared all the same, because they stand in the column.
    for (int c : {0, 2, 4, 5, 6}) expected.insert({c, 6});
    EXPECT_EQ(cleared(Special::Cross, {1, 6}, LineAxis::Row,
                      {{{1, 0}, Special::Frozen}, {{1, 8}, Special::Area}, {{3, 6}, Special::Frozen}}),
              expected);
}

TEST(Powers, APlainPieceHasNoPower) {
    // The target is a direct neighbour in the same column, which an area, line or cross piece
    // would clear. Frozen is a special but not a power.
    EXPECT_FALSE(powerClears(Special::Plain, {0, 0}, LineAxis::Column, {0, 1}, Cell::piece(1), false));
    EXPECT_FALSE(powerClears(Special::Frozen, {0, 0}, LineAxis::Column, {0, 1}, Cell::piece(1), false));
}

}  // namespace
}  // namespace orchard::game::model
