#pragma once
// The board as a bot sees it: the kind and power of the piece on every grid
// cell, read from the pieces' own fields, and whether the board has come to
// rest so that every piece stands where its grid position says.

#include <array>
#include <compare>

#include "engine/ObjectHandle.h"

namespace orchard::game {
class GameSession;
}

namespace orchard::autoplay {

inline constexpr int kColumns = 7;
inline constexpr int kHeights = 9;

/// A grid cell: column 0..6, height index 0..8 from the bottom.
struct Cell {
    int column = 0;
    int height = 0;
    friend auto operator<=>(const Cell&, const Cell&) = default;
};

/// One cell of the board: empty, or a piece with its kind and FruitPower
/// (0 plain, -1 frozen, 1..3 a power).
struct Square {
    bool present = false;
    int type = 0;
    int power = 0;
    engine::ObjectHandle piece;
};

class Board {
public:
    /// The board of the play scene in progress, from the pieces of the
    /// session `game`; pieces being cleared and pieces off the grid are left out.
    static Board read(const game::GameSession& game);

    const Square& at(Cell cell) const { return squares_[cell.column][cell.height]; }
    Square& at(Cell cell) { return squares_[cell.column][cell.height]; }
    static bool onGrid(Cell cell) {
        return cell.column >= 0 && cell.column < kColumns && cell.height >= 0 && cell.height < kHeights;
    }

private:
    std::array<std::array<Square, kHeights>, kColumns> squares_{};
};

/// The board is full (63 pieces), no refill waits, no piece is being cleared
/// and none falls: a drag now hits the pieces the grid names.
bool boardAtRest(const game::GameSession& game);

}  // namespace orchard::autoplay
