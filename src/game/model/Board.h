#pragma once
// The board as the rules see it: what stands on each of the 7 x 9 cells.
// The pieces on screen are drawn and moved by the physics; this says which
// kind, ice and power each cell holds.

#include <array>

#include "game/model/Grid.h"

namespace orchard::game::model {

/// What a piece carries beside its kind: nothing, ice, or one of the three
/// powers. The values are the codes the browser's state view shows.
enum class Special : int { Frozen = -1, Plain = 0, Area = 1, Line = 2, Cross = 3 };

/// One of the three powers.
constexpr bool isPower(Special special) {
    return special == Special::Area || special == Special::Line || special == Special::Cross;
}
/// The place of a power among the three (area 0, line 1, cross 2), which
/// picks its effect and its sound. @warning `power` must be a power.
constexpr int powerIndex(Special power) { return static_cast<int>(power) - 1; }

/// One cell: empty (kind 0), or a piece of a kind (from 1) that is plain,
/// frozen or a power piece.
struct Cell {
    int kind = 0;
    Special special = Special::Plain;

    constexpr bool empty() const { return kind == 0; }
    constexpr bool frozen() const { return special == Special::Frozen; }
    /// Neither frozen nor a power piece.
    constexpr bool plain() const { return special == Special::Plain; }
    /// A piece of `kind` carrying `special`.
    static constexpr Cell piece(int kind, Special special = Special::Plain) { return {kind, special}; }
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
