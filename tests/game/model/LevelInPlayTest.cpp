// The level in play: cells keyed by where pieces stand, the ids pieces are
// found by, the shift while pieces are cleared, refills landing after it,
// and the chain, bonus and power rules applied to the cells.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/model/LevelInPlay.h"

namespace orchard::game::model {
namespace {

/// A full board, kind (column + height) % 5 + 1, placed column by column as the first fill does.
LevelInPlay fullBoard() {
    LevelInPlay level;
    // The outer loop runs over columns, so counted from 0 the piece on {c, h} is number c * 9 + h
    // in placement order: {1, 0} is number 9 and {5, 3} is number 48. The tests that draw over the
    // placement order rely on this nesting.
    for (int c = 0; c < kColumns; ++c)
        for (int h = 0; h < kHeights; ++h) level.place({c, h}, Cell::piece((c + h) % 5 + 1));
    return level;
}

/// Column `column` bottom up: a digit per piece (its kind), upper case X after
/// a digit when it is being cleared, '.' for an empty cell.
std::string columnOf(const LevelInPlay& level, int column) {
    std::string out;
    // The walk stops at the top of the grid, so pieces waiting above it on height 9 or more do not
    // show up in the string.
    for (int h = 0; h < kHeights; ++h) {
        const Cell& cell = level.at({column, h});
        if (cell.empty()) {
            out += '.';
            continue;
        }
        out += std::to_string(cell.kind);
        // A marked piece takes two characters but one height: "12456X789." is ten characters for
        // nine heights. Kinds must stay below 10 for the string to be readable cell by cell.
        if (level.clearing({column, h})) out += 'X';
    }
    return out;
}

/// A column of `kinds` bottom up (digits), the heights in `clearing` marked.
LevelInPlay columnBoard(const std::string& kinds, const std::set<int>& clearing) {
    LevelInPlay level;
    // The index in the string is the height, and subtracting '0' turns the digit into the kind, so
    // "123" puts kind 3 on height 2 of column 2.
    for (std::size_t h = 0; h < kinds.size(); ++h) level.place({2, static_cast<int>(h)}, Cell::piece(kinds[h] - '0'));
    // Marking comes after the whole column stands, so the heights in `clearing` are starting
    // heights, before a leave shifts anything.
    for (int h : clearing) level.markClearing({2, h});
    return level;
}

/// Draws taken from `values` in turn (cycled), and the ranges asked for.
struct Draws {
    explicit Draws(std::vector<int> from) : values(std::move(from)) {}
    std::vector<int> values;
    std::vector<int> asked;
    std::size_t next = 0;
    int operator()(int n) {
        // Recorded before answering, so the size of `asked` is the number of draws taken, and it
        // stays empty when nothing was drawn.
        asked.push_back(n);
        // The modulo makes the list start over: {0, 5} answers 0, 5, 0. The list must therefore
        // hold at least one value. The answer is not cut to n, so a test has to list values that
        // lie within the range it expects to be asked for.
        return values[next++ % values.size()];
    }
};

/// Cells being cleared.
std::set<GridPos> clearingCells(const LevelInPlay& level) {
    std::set<GridPos> out;
    for (int c = 0; c < kColumns; ++c)
        for (int h = 0; h < kHeights; ++h)
            if (level.clearing({c, h})) out.insert({c, h});
    return out;
}

TEST(LevelInPlay, EachPieceIsFoundByItsIdWhereverItsColumnHasTakenIt) {
    // 'p' places a piece on `at`, 'l' lands a refill in at.column, 'm' marks
    // `at` for clearing, 'x' has the piece on `at` leave, 'c' empties the
    // board. Pieces are named by the place or land that gave them, in turn.
    struct Step {
        char what;
        GridPos at;
    };
    // What the level should answer for one piece after all steps: `standing` from standingCell and
    // `goesBy` from cellOf. They are equal until the piece is marked; from then on `goesBy` keeps
    // the cell of the first mark while `standing` goes on falling. Both are empty once the piece
    // has left.
    struct Where {
        std::optional<GridPos> standing;
        std::optional<GridPos> goesBy;
    };
    struct Case {
        std::string name;
        std::vector<Step> steps;
        std::vector<Where> after;
    };
    const GridPos a0{2, 0}, a1{2, 1}, a2{2, 2}, a3{2, 3};
    // Each `at` names the cell as the board is at that step, not at the start. In the third case
    // the piece placed on height 2 falls to 1, is marked there, and falls to 0 with the second
    // leave, so it stands on a0 but goes by a1. The entries of `after` follow the order in which
    // the ids were given.
    const std::vector<Case> cases{
        {"a leave drops the pieces above by one",
         {{'p', a0}, {'p', a1}, {'p', a2}, {'x', a0}},
         {{{}, {}}, {a0, a0}, {a1, a1}}},
        {"a marked piece falls but goes by the cell it was marked on",
         {{'p', a0}, {'p', a1}, {'p', a2}, {'m', a2}, {'x', a0}},
         {{{}, {}}, {a0, a0}, {a1, a2}}},
        {"a piece marked after a fall goes by where it stood then",
         {{'p', a0}, {'p', a1}, {'p', a2}, {'x', a0}, {'m', a1}, {'x', a0}},
         {{{}, {}}, {{}, {}}, {a0, a1}}},
        {"a piece marked twice keeps its first cell",
         {{'p', a0}, {'p', a1}, {'m', a1}, {'x', a0}, {'m', a0}},
         {{{}, {}}, {a0, a1}}},
        {"a leave below a piece leaving later moves both",
         {{'p', a0}, {'p', a1}, {'p', a2}, {'p', a3}, {'m', a1}, {'m', a3}, {'x', a1}, {'x', a2}},
         {{a0, a0}, {{}, {}}, {a1, a1}, {{}, {}}}},
        {"refills land on top with ids of their own",
         {{'p', a0}, {'p', a1}, {'l', a0}, {'x', a0}, {'l', a0}},
         {{{}, {}}, {a0, a0}, {a1, a1}, {a2, a2}}},
        {"other columns stay", {{'p', {1, 3}}, {'p', a0}, {'x', a0}}, {{GridPos{1, 3}, GridPos{1, 3}}, {{}, {}}}},
        {"a piece placed on a taken cell replaces the one there", {{'p', a1}, {'p', a1}}, {{{}, {}}, {a1, a1}}},
        {"a new fill forgets every piece", {{'p', a0}, {'c', {}}, {'p', a0}}, {{{}, {}}, {a0, a0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelInPlay level;
        std::vector<PieceId> ids;
        for (const Step& step : c.steps) {
            switch (step.what) {
            case 'p':
                ids.push_back(level.place(step.at, Cell::piece(1)));
                break;
            case 'l':
                // landRefill answers the cell the refill landed on, and pieceOn turns that into
                // the id, so refills join the same list as placed pieces. Of `step.at` only the
                // column counts here.
                ids.push_back(level.pieceOn(level.landRefill(step.at.column, Cell::piece(2))));
                break;
            case 'm':
                level.markClearing(step.at);
                break;
            case 'x':
                level.leave(step.at);
                break;
            // Takes the 'c' step. It gives no id, so the pieces from before it keep their places
            // in `ids` and can be asked for afterwards.
            default:
                level.clearBoard();
            }
        }
        // Fatal, because the loop below indexes `c.after` by the position in `ids` and would run
        // past its end in a case with too few expectations.
        ASSERT_EQ(ids.size(), c.after.size());
        for (std::size_t i = 0; i < ids.size(); ++i) {
            SCOPED_TRACE("piece " + std::to_string(i));
            EXPECT_NE(ids[i], kNoPiece);
            // The first piece has no earlier one to compare with. The comparison also spans
            // clearBoard and replaced pieces, so an id is not handed out again when its piece is
            // gone.
            if (i > 0) {
                EXPECT_GT(ids[i], ids[i - 1]) << "ids follow the placement order";
            }
            EXPECT_EQ(level.standingCell(ids[i]), c.after[i].standing);
            EXPECT_EQ(level.cellOf(ids[i]), c.after[i].goesBy);
            // The way back from cell to id is checked for standing pieces only. The old cell of a
            // piece that left may hold another one, as when a second piece is placed on a1.
            if (c.after[i].standing) {
                EXPECT_EQ(level.pieceOn(*c.after[i].standing), ids[i]);
            }
        }
    }
}

TEST(LevelInPlay, NoIdNamesAPieceOffTheBoard) {
    LevelInPlay level = fullBoard();
    // Columns run from 0 to 6 and heights start at 0, so these two places lie beside and below the
    // grid. They answer kNoPiece, which standingCell must in turn accept and answer with nothing.
    EXPECT_EQ(level.place({7, 0}, Cell::piece(1)), kNoPiece);
    EXPECT_EQ(level.place({0, -1}, Cell::piece(1)), kNoPiece);
    EXPECT_EQ(level.standingCell(kNoPiece), std::nullopt);
    // Has to be asked before the refill below lands on this very cell. Height 9 is the first one
    // above the grid.
    EXPECT_EQ(level.pieceOn({3, 9}), kNoPiece);
    const PieceId above = level.pieceOn(level.landRefill(3, Cell::piece(4)));
    EXPECT_EQ(level.standingCell(above), (GridPos{3, 9})) << "a piece above the grid has its id too";
    // Opens a gap under the refill, which falls from height 9 to 8 and so enters the grid under
    // the id it already had.
    level.leave({3, 0});
    EXPECT_EQ(level.standingCell(above), (GridPos{3, 8}));
}

TEST(LevelInPlay, PiecesLeavingWhileOthersAreClearedShiftTheColumnWithTheirMarks) {
    // `clearing` holds heights before the first leave, while `leaving` holds the height of each
    // piece at the moment it leaves, after the falls caused by the earlier ones.
    struct Case {
        std::string kinds;
        std::set<int> clearing;
        std::vector<int> leaving;
        std::string after;
    };
    // In the case {2, 5} leaving {2, 4}, the piece of kind 3 leaves height 2, the marked 6 falls
    // from 5 to 4 and leaves from there, which gives "1245789..". Leaving {0, 0, 0} takes the
    // three lowest pieces in turn, since each fall brings the next one down to height 0.
    const std::vector<Case> cases{
        {"123456789", {0}, {0}, "23456789."},       {"123456789", {2, 5}, {2}, "12456X789."},
        {"123456789", {2, 5}, {2, 4}, "1245789.."}, {"123456789", {0, 1, 2}, {0, 0, 0}, "456789..."},
        {"123456789", {8}, {8}, "12345678."},       {"1234", {1, 3}, {1, 2}, "13.."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kinds + " leaving " + std::to_string(c.leaving.front()));
        LevelInPlay level = columnBoard(c.kinds, c.clearing);
        for (int h : c.leaving) level.leave({2, h});
        // Cut to the length of the expectation, so the case with four pieces describes only its
        // lowest four cells.
        EXPECT_EQ(columnOf(level, 2).substr(0, c.after.size()), c.after);
        EXPECT_EQ(columnOf(level, 1), ".........") << "other columns stay";
    }
}

TEST(LevelInPlay, ARefillLandsOnTopOfWhatStillStandsClearingPiecesToo) {
    LevelInPlay level = columnBoard("123456789", {3, 6});
    level.leave({2, 3});
    // Eight, because the marked piece of kind 7 still stands, now on height 5. Were it not
    // counted, the refill would be given height 7, where the piece of kind 9 stands.
    EXPECT_EQ(level.standingIn(2), 8);
    EXPECT_EQ(level.landRefill(2, Cell::piece(4)), (GridPos{2, 8}));
    level.leave({2, 5});  // the piece first on height 6, fallen one cell while being cleared
    level.leave({2, 0});
    // The two leaves took kind 7 and kind 1, so seven pieces stand on heights 0 to 6 and the
    // refill gets 7. The earlier refill of kind 4 has fallen to height 6, directly below it.
    EXPECT_EQ(level.landRefill(2, Cell::piece(3)), (GridPos{2, 7}));
    EXPECT_EQ(columnOf(level, 2), "23568943.");
    EXPECT_EQ(level.landRefill(5, Cell::piece(1)), (GridPos{5, 0})) << "an empty column fills from the bottom";
}

TEST(LevelInPlay, TheBoardShowsStandingPiecesThatAreNotBeingCleared) {
    LevelInPlay level = fullBoard();
    level.markClearing({4, 4});
    level.markClearing({0, 8});
    const Board board = level.board();
    // The two marked pieces are missing from the snapshot but still counted by the level itself,
    // as the last check shows. Code that looks for chains and code that looks for free cells
    // therefore see different boards.
    EXPECT_EQ(board.pieceCount(), kBoardCells - 2);
    EXPECT_TRUE(board.at({4, 4}).empty());
    EXPECT_EQ(board.at({3, 4}), Cell::piece(3));
    EXPECT_EQ(level.pieceCount(), kBoardCells) << "clearing pieces still stand";
}

TEST(LevelInPlay, AReleasedChainThawsClearsOrKeepsItsMembers) {
    // One released chain on a board with plain pieces on {0, 0} and {0, 1} and a frozen one on {1,
    // 1}, all of kind 2. A member without a value stands for a piece that has no cell to give.
    struct Case {
        std::vector<std::optional<GridPos>> members;
        std::set<GridPos> clearing;
        Special thawedCell;  // what (1, 1), frozen before, holds after
        int pointsPerMember;
    };
    // Three members count: the plain ones are marked, the frozen one turns plain and is not
    // marked, and each member is worth 10. Two members with a frozen one change nothing, yet still
    // report -5. An empty member adds to the length, so two pieces plus one empty entry earn 10
    // each. {6, 8} holds no piece here, and that chain of two clears nothing.
    const std::vector<Case> cases{
        {{GridPos{0, 0}, GridPos{0, 1}, GridPos{1, 1}}, {{0, 0}, {0, 1}}, Special::Plain, 10},
        {{GridPos{0, 0}, GridPos{1, 1}}, {}, Special::Frozen, -5},
        {{GridPos{0, 0}, GridPos{0, 1}}, {{0, 0}, {0, 1}}, Special::Frozen, -5},
        {{GridPos{0, 0}, std::nullopt, GridPos{0, 1}}, {{0, 0}, {0, 1}}, Special::Frozen, 10},
        {{GridPos{0, 0}, GridPos{6, 8}}, {}, Special::Frozen, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.members.size() << " members, points " << c.pointsPerMember);
        LevelInPlay level;
        level.place({0, 0}, Cell::piece(2));
        level.place({0, 1}, Cell::piece(2));
        level.place({1, 1}, Cell::piece(2, Special::Frozen));
        const Resolution resolution = level.releaseChain(c.members);
        EXPECT_EQ(clearingCells(level), c.clearing);
        EXPECT_EQ(level.at({1, 1}), Cell::piece(2, c.thawedCell));
        EXPECT_EQ(resolution.pointsPerMember, c.pointsPerMember);
    }
}

TEST(LevelInPlay, TheBonusPowerGoesOnlyToAPlainPieceThatIsNeitherSelectedNorClearing) {
    LevelInPlay level = fullBoard();
    // Without the skip in the loop this cell would land in the selected group, since (5 + 2) % 3
    // is 1, and no piece would qualify.
    const GridPos onlyOne{5, 2};
    std::set<GridPos> selected;
    for (int c = 0; c < kColumns; ++c) {
        for (int h = 0; h < kHeights; ++h) {
            const GridPos cell{c, h};
            if (cell == onlyOne) continue;
            // Splits the other cells into the three reasons for being passed over: being cleared,
            // being selected, and not being plain. Each rule thus has pieces that would wrongly
            // win the power if that rule were dropped.
            switch ((c + h) % 3) {
            case 0:
                level.markClearing(cell);
                break;
            case 1:
                selected.insert(cell);
                break;
            default:
                // Placing on a taken cell replaces the plain piece there. Odd columns get frozen
                // pieces and even ones a power, so both sorts of special are covered.
                level.place(cell, Cell::piece(1, (c % 2) != 0 ? Special::Frozen : Special::Area));
                break;
            }
        }
    }
    const auto isSelected = [&selected](GridPos cell) { return selected.contains(cell); };
    Draws draws{{0, 5, 17, 33, 62, 40, 41, 42, 43, 44, 45}};
    // Appends every position from 0 to 62, so the one piece that qualifies is reached sooner or
    // later wherever it sits in the order. The values listed before these make the draw miss or
    // repeat first.
    for (int d = 0; d < kBoardCells; ++d) draws.values.push_back(d);
    const ChainBonus bonus = level.releaseBonus(10, isSelected, draws);
    EXPECT_EQ(bonus.power, Special::Line);
    EXPECT_EQ(level.at(onlyOne).special, Special::Line);
    EXPECT_EQ(level.score().points(), 200);
    // Each draw is over all 63 pieces, so an unsuitable piece is met by drawing again and not by
    // narrowing the range first.
    for (int n : draws.asked) EXPECT_EQ(n, kBoardCells);

    Draws none{{0}};
    // The selector answers true for all cells, which leaves no candidate. Drawing until one fits
    // would never end here, so the level has to notice this before the first draw. A chain of 6
    // adds 100 to the 200 that the chain of 10 earned.
    level.releaseBonus(
        6, [](GridPos) { return true; }, none);
    EXPECT_TRUE(none.asked.empty()) << "no piece qualifies: nothing is drawn";
    EXPECT_EQ(level.score().points(), 300) << "the bonus counts all the same";
}

TEST(LevelInPlay, TheBonusPowerIsDrawnOverThePiecesInTheOrderTheyWerePlaced) {
    LevelInPlay level;
    level.place({3, 0}, Cell::piece(1));
    level.place({0, 0}, Cell::piece(1));
    level.place({6, 4}, Cell::piece(1));
    Draws draws{{2}};
    level.releaseBonus(
        6, [](GridPos) { return false; }, draws);
    // The range is the three pieces that stand, not the 63 cells of the grid. Draw 2 then names
    // the third piece in placement order.
    EXPECT_EQ(draws.asked, (std::vector<int>{3}));
    EXPECT_EQ(level.at({6, 4}).special, Special::Area) << "the third placed";

    Draws shortChain{{0}};
    // Five is one short of the first bonus, so there are no points, no draw, and the score keeps
    // the 100 from the chain of 6.
    EXPECT_EQ(level
                  .releaseBonus(
                      5, [](GridPos) { return false; }, shortChain)
                  .points,
              0);
    EXPECT_TRUE(shortChain.asked.empty());
    EXPECT_EQ(level.score().points(), 100);
}

TEST(LevelInPlay, TheFirstFillsSpecialsAreDrawnOverThePlacementOrder) {
    LevelInPlay level = fullBoard();
    // The first call uses 48 and 0, which are {5, 3} and {0, 0}. The second draws 48 again, finds
    // that piece frozen and draws on to 9, which is {1, 0}. All four draws come from one list, so
    // the order of the two calls matters.
    Draws draws{{48, 0, 48, 9}};
    level.markStartSpecials(2, Special::Frozen, draws);
    level.markStartSpecials(1, Special::Cross, draws);
    // The range is 49 although 63 pieces stand: only the first 49 placed can start special.
    EXPECT_EQ(draws.asked, (std::vector<int>{49, 49, 49, 49}));
    EXPECT_EQ(level.at({5, 3}).special, Special::Frozen) << "the 49th placed";
    EXPECT_EQ(level.at({0, 0}).special, Special::Frozen);
    EXPECT_EQ(level.at({1, 0}).special, Special::Cross) << "48 again is not plain: drawn on";
}

TEST(LevelInPlay, APowerMarksWhatItClearsAndTheLinePowerAloneDrawsItsAxis) {
    struct Case {
        Special power;
        std::vector<int> draws;
        std::set<GridPos> marked;
        std::size_t drawsTaken;
    };
    // For the line power draw 0 means the column and draw 1 the row. The column lacks {3, 8},
    // which is frozen; the row lacks {4, 4}, which has a power, and {2, 4}, which was already
    // marked. The area case lists a draw that must remain unused.
    const std::vector<Case> cases{
        {Special::Line, {0}, {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 5}, {3, 6}, {3, 7}}, 1},
        {Special::Line, {1}, {{0, 4}, {1, 4}, {5, 4}, {6, 4}}, 1},
        {Special::Area, {1}, {{2, 3}, {2, 5}, {3, 3}, {3, 5}, {4, 3}, {4, 5}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "power " << static_cast<int>(c.power) << " draw " << c.draws.front());
        LevelInPlay level = fullBoard();
        // Replaces plain pieces of the full board with specials that lie in the path of the
        // powers, so that a power which ignored specials would mark too much.
        level.place({3, 8}, Cell::piece(1, Special::Frozen));
        level.place({4, 4}, Cell::piece(1, Special::Cross));
        level.place({3, 4}, Cell::piece(1, c.power));
        level.markClearing({3, 4});
        level.markClearing({2, 4});
        // The second mark on the same cell must change nothing; the kind checked at the end of the
        // case is still (2 + 4) % 5 + 1 = 2.
        level.markClearing({2, 4});
        // Taken before the power fires, because {3, 4} and {2, 4} are already marked and would
        // otherwise be counted as the power's own work.
        const std::set<GridPos> before = clearingCells(level);
        Draws draws{c.draws};
        level.firePower(c.power, {3, 4}, draws);
        std::set<GridPos> marked;
        for (GridPos cell : clearingCells(level))
            if (!before.contains(cell)) marked.insert(cell);
        EXPECT_EQ(marked, c.marked);
        EXPECT_EQ(draws.asked.size(), c.drawsTaken);
        EXPECT_EQ(level.at({2, 4}).kind, 2) << "a piece already clearing stays as it was";
    }
}

TEST(LevelInPlay, ANewFillEmptiesTheBoardAndKeepsTheScore) {
    LevelInPlay level = fullBoard();
    level.scorePiece(10);
    level.scorePiece(-5);
    level.scorePiece(-5);
    level.scorePiece(-5);
    // The steps give 10, 5, 0 and 0 again: the last -5 is dropped, not carried as a debt.
    EXPECT_EQ(level.score().points(), 0) << "never below 0";
    // Sets a score other than 0, so that the check after clearBoard can tell a kept score from a
    // reset one.
    level.restartScore(LevelScore(40));
    level.clearBoard();
    EXPECT_EQ(level.pieceCount(), 0);
    EXPECT_TRUE(level.placementOrder().empty());
    EXPECT_EQ(level.score().points(), 40);
    level.place({0, -1}, Cell::piece(1));
    level.place({7, 0}, Cell::piece(1));
    EXPECT_EQ(level.pieceCount(), 0) << "beside or below the grid nothing is kept";
}

TEST(LevelInPlay, RefillsOnAFullColumnStandAboveTheGridUntilPiecesBelowLeave) {
    LevelInPlay level = fullBoard();
    // The nine pieces of the column take heights 0 to 8, so the refills stack up on 9 and 10. A
    // caller has to expect cells outside the grid from landRefill.
    EXPECT_EQ(level.landRefill(4, Cell::piece(7)), (GridPos{4, 9}));
    EXPECT_EQ(level.landRefill(4, Cell::piece(8)), (GridPos{4, 10}));
    EXPECT_EQ(level.standingIn(4), 11);
    EXPECT_EQ(level.board().pieceCount(), kBoardCells) << "the board shows the grid only";
    level.markClearing({4, 0});
    level.leave({4, 0});
    // One leave moves the whole stack: kind 7 drops from 9 to 8 and so becomes visible to board(),
    // while kind 8 drops from 10 to 9 and remains above the grid.
    EXPECT_EQ(level.at({4, 8}), Cell::piece(7));
    EXPECT_EQ(level.board().at({4, 8}), Cell::piece(7));
    EXPECT_EQ(level.at({4, 9}), Cell::piece(8));
    Draws draws{{0}};
    level.firePower(Special::Cross, {4, 3}, draws);
    EXPECT_TRUE(level.clearing({4, 9})) << "a column power reaches above the grid";
}

}  // namespace
}  // namespace orchard::game::model
