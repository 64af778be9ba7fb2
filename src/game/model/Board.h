#pragma once
// The board as the rules see it: what stands on each of the 7 x 9 cells.
// The pieces on screen are drawn and moved by the physics; this says which
// kind, ice and power each cell holds.

#include <array>

#include "game/model/Grid.h"

namespace orchard::game::model {

/// The code a piece carries for its specials: 0 plain, -1 frozen, 1 area,
/// 2 line, 3 cross power (the level file and the scenes use these numbers).
inline constexpr int kFrozenCode = -1;

/// One cell: empty (kind 0), or a piece of a kind (from 1) that is plain,
/// frozen or a power piece.
struct Cell {
    int kind = 0;
    bool frozen = false;
    /// 0 none, 1 area, 2 line, 3 cross.
    int power = 0;

    constexpr bool empty() const { return kind == 0; }
    /// Neither frozen nor a power piece.
    constexpr bool plain() const { return !frozen && power == 0; }
    /// The piece's special as one code: 0, -1 frozen, or the power.
    constexpr int specialCode() const { return frozen ? kFrozenCode : power; }
    /// A piece of `kind` with the special `code` (0, -1 or 1..3).
    static constexpr Cell piece(int kind, int code) { return {kind, code == kFrozenCode, code > 0 ? code : 0}; }
    friend bool operator==(const Cell&, const Cell&) = default;
};

class Board {
public:
    /// Out-of-grid cells read as empty.
    const Cell& at(GridPos pos) const { return onGrid(pos) ? cells_[index(pos)] : kEmpty; }
    /// @warning `pos` must be on the grid.
    void set(GridPos pos, Cell cell) { cells_[index(pos)] = cell; }
    /// Pieces standing on the board.
    int pieceCount() const;

private:
    static constexpr Cell kEmpty{};
    static int index(GridPos pos) { return pos.column * kHeights + pos.height; }
    std::array<Cell, kBoardCells> cells_{};
};

}  // namespace orchard::game::model
