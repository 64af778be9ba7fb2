/*
 * Checks which pieces a power takes with it when it is cleared. A case builds a board, turns
 * chosen cells into powers or ice, marks a piece for clearing and steps a few frames. It then
 * compares the cells marked for clearing with an expected set, written out or built from column,
 * row and joined. The marks have to be read soon after the clear, because cleared pieces leave the
 * list once the board goes on to settle.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "../PieceWrites.h"
#include "BoardTestSupport.h"
#include "game/core/LevelSetup.h"

namespace orchard::game::test {
namespace {

using Cell = std::pair<int, int>;
using Cells = std::set<Cell>;
constexpr model::Special kFrozen = model::Special::Frozen;
constexpr model::Special kArea = model::Special::Area;
constexpr model::Special kLine = model::Special::Line;
constexpr model::Special kCross = model::Special::Cross;

class Powers : public BoardTest {
protected:
    /// Gives the pieces at `cells` the power (or ice) `special`.
    void mark(const Cells& cells, model::Special special) {
        for (const auto& [column, height] : cells) setSpecial(pieceAt(column, height), special);
    }
    /// Clears the piece at `cell` as a chain would and runs `frames` frames.
    void clear(Cell cell, int frames = 2) {
        markClearing(pieceAt(cell.first, cell.second));
        app().step(frames);
    }
    /// The cells of the listed pieces marked for clearing.
    Cells marked() const {
        Cells cells;
        // A listed handle can fail to resolve to a piece, so null is skipped.
        for (const engine::ObjectHandle& handle : playState().pieces)
            if (const Piece* piece = Piece::of(handle); piece != nullptr && piece->toClear())
                cells.insert({piece->cell().column, piece->cell().height});
        return cells;
    }
    /// Every cell of column `column` (or of row `height`), less `except`.
    static Cells column(int column, const Cells& except = {}) {
        Cells cells;
        for (int height = 0; height < 9; ++height)
            if (!except.contains({column, height})) cells.insert({column, height});
        return cells;
    }
    static Cells row(int height, const Cells& except = {}) {
        Cells cells;
        for (int col = 0; col < 7; ++col)
            if (!except.contains({col, height})) cells.insert({col, height});
        return cells;
    }
    static Cells joined(Cells a, const Cells& b) {
        a.insert(b.begin(), b.end());
        return a;
    }
};

TEST_F(Powers, AreaClearsThePlainPiecesAroundItAndLeavesSpecialOnesAlone) {
    startBoard();
    mark({{3, 4}}, kArea);
    mark({{3, 5}}, kFrozen);
    mark({{2, 3}}, kLine);
    clear({3, 4});
    // The three by three block around (3, 4) has nine cells; the frozen (3, 5) and the line power
    // at (2, 3) stay, which leaves seven.
    EXPECT_EQ(marked(), (Cells{{2, 4}, {2, 5}, {3, 3}, {3, 4}, {4, 3}, {4, 4}, {4, 5}}));
    EXPECT_EQ(pieceAt(3, 5).contents().special, kFrozen);
}

TEST_F(Powers, AreaAtTheEdgeClearsOnlyTheNeighboursThatExist) {
    startBoard();
    mark({{0, 0}}, kArea);
    clear({0, 0});
    EXPECT_EQ(marked(), (Cells{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
}

TEST_F(Powers, LineClearsTheColumnOrTheRowNeverBothAndSkipsSpecialPieces) {
    int columns = 0;
    int rows = 0;
    // The seed decides the direction, so one board can't show both outcomes.
    for (std::uint32_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        startBoard({}, seed);
        mark({{3, 4}}, kLine);
        mark({{3, 7}, {5, 4}}, kFrozen);
        clear({3, 4});
        const Cells cleared = marked();
        // The sets must match exactly: a column is nine cells less the frozen one, a row seven
        // less one. Clearing both directions would match neither and fail the row check.
        if (cleared == column(3, {{3, 7}})) {
            ++columns;
        } else {
            EXPECT_EQ(cleared, row(4, {{5, 4}}));
            ++rows;
        }
    }
    EXPECT_GT(columns, 2);
    EXPECT_GT(rows, 2);
}

TEST_F(Powers, CrossClearsItsWholeColumnAndSetsOffThePowersInIt) {
    startBoard();
    mark({{3, 4}}, kCross);
    mark({{3, 1}}, kArea);
    mark({{3, 7}, {5, 4}}, kFrozen);
    mark({{1, 4}}, kLine);
    // The third frame gives the area power, marked by the cross, time to fire as well.
    clear({3, 4}, 3);
    // The column takes the frozen piece and the area power, which fires in
    // turn; the row leaves its frozen and power pieces alone.
    const Cells area{{2, 0}, {2, 1}, {2, 2}, {4, 0}, {4, 1}, {4, 2}};
    // Nine column cells and five row cells share (3, 4), which makes 13; the area around (3, 1)
    // adds six outside the column, 19 in total.
    EXPECT_EQ(marked(), joined(joined(column(3), row(4, {{5, 4}, {1, 4}})), area));
    EXPECT_EQ(pieceAt(5, 4).contents().special, kFrozen);
}

TEST_F(Powers, PieceMarkedByTwoPowersIsClearedAndScoredOnce) {
    startBoard();
    mark({{2, 4}, {4, 4}}, kArea);
    // Both powers are marked before the step, so their areas overlap while neither is gone: 9 + 9
    // - 3 shared cells is 15.
    markClearing(pieceAt(2, 4));
    markClearing(pieceAt(4, 4));
    app().step(2);
    const Cells cleared = marked();
    // The middle column is in both areas.
    EXPECT_EQ(cleared, (Cells{{1, 3},
                              {1, 4},
                              {1, 5},
                              {2, 3},
                              {2, 4},
                              {2, 5},
                              {3, 3},
                              {3, 4},
                              {3, 5},
                              {4, 3},
                              {4, 4},
                              {4, 5},
                              {5, 3},
                              {5, 4},
                              {5, 5}}));
    ASSERT_TRUE(settle());
    // Fifteen pieces at ten points give 150; counting the shared cells twice would give 180.
    EXPECT_EQ(playState().levelInPlay.score().points(), 10 * static_cast<int>(cleared.size()));
    EXPECT_EQ(pieces().size(), 63u);
}

}  // namespace
}  // namespace orchard::game::test
