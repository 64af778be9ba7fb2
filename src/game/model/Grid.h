#pragma once
// The board's grid: seven columns of nine cells, and the neighbour rule that
// every chain step obeys. Plain values; nothing here knows a scene object.

#include <compare>

namespace orchard::game::model {

/// Columns of the board, numbered 0 (left) to 6.
inline constexpr int kColumns = 7;
/// Cells per column, height index 0 (bottom) to 8.
inline constexpr int kHeights = 9;
/// Cells of the board: the most pieces it holds.
inline constexpr int kBoardCells = kColumns * kHeights;

/// A cell of the grid: column and height index, counted from the bottom.
struct GridPos {
    int column = 0;
    int height = 0;
    friend auto operator<=>(const GridPos&, const GridPos&) = default;
};

/// Inside the 7 x 9 grid.
constexpr bool onGrid(GridPos at) {
    return at.column >= 0 && at.column < kColumns && at.height >= 0 && at.height < kHeights;
}

/// Two cells touch when neither the column nor the height differs by more
/// than one: diagonals count, and a cell touches itself.
constexpr bool areNeighbours(GridPos a, GridPos b) {
    const int dc = a.column - b.column;
    const int dh = a.height - b.height;
    return dc >= -1 && dc <= 1 && dh >= -1 && dh <= 1;
}

}  // namespace orchard::game::model
