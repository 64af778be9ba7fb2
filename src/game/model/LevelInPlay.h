#pragma once
// The level in play as the rules keep it: what stands on each cell of the
// board, which of those pieces are being cleared, the order the pieces were
// placed in, and the score. Every change to the board is one of the rules
// below; the scene shows the pieces where this says they stand, and the
// physics only moves their bodies there.
//
// A piece is known by an id, given when it is placed or lands, and stands on
// one cell, which this alone keeps: the scene's pieces ask it where they
// stand. A piece being cleared keeps its cell until it leaves, and falls with
// its column while it waits, so no two pieces ever stand on one cell. A
// column may stand taller than the grid for a while (refills queued when the
// last board went are served on top of the next full one); those pieces fall
// onto the grid as pieces below leave.
//
// Random draws are the caller's: `draw(n)` gives 0 to n - 1. A game and a
// model-only run that draw from one source in the same order make the same
// choices.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "game/model/Board.h"
#include "game/model/ChainRules.h"
#include "game/model/Grid.h"
#include "game/model/LevelScore.h"
#include "game/model/Powers.h"
#include "game/model/Refill.h"

namespace orchard::game::model {

/// A piece's name on the level in play, given when it is placed or lands;
/// never given twice by one level in play.
using PieceId = std::uint32_t;
/// The id of no piece: one that is not on the board.
inline constexpr PieceId kNoPiece = 0;

class LevelInPlay {
public:
    /// What stands on a cell and whether it is being cleared.
    struct CellState {
        Cell cell;
        bool clearing = false;
    };

    // Reading.

    /// What stands on `at` and whether it is being cleared, in one look;
    /// an empty cell when nothing stands there.
    CellState stateAt(GridPos at) const {
        const Standing* standing = find(at);
        return standing != nullptr ? static_cast<const CellState&>(*standing) : CellState{};
    }

    /// What stands on `at`, above the grid too: empty when nothing does.
    const Cell& at(GridPos at) const {
        const Standing* standing = find(at);
        return standing != nullptr ? standing->cell : kEmpty;
    }
    /// The piece standing on `at` is being cleared.
    bool clearing(GridPos at) const {
        const Standing* standing = find(at);
        return standing != nullptr && standing->clearing;
    }
    /// The piece standing on `at`, or kNoPiece.
    PieceId pieceOn(GridPos at) const {
        const Standing* standing = find(at);
        return standing != nullptr ? standing->id : kNoPiece;
    }
    /// Where the piece `id` stands now; nullopt once it has left, when the
    /// board was emptied since, or for kNoPiece.
    std::optional<GridPos> standingCell(PieceId id) const {
        const GridPos* cell = cellOfId(id);
        return cell != nullptr ? std::optional(*cell) : std::nullopt;
    }
    /// The cell the piece `id` goes by: where it stands, or once it is
    /// marked for clearing, where it stood then (its power goes off from
    /// there, and its refill is queued for it); nullopt as for standingCell.
    std::optional<GridPos> cellOf(PieceId id) const {
        const GridPos* cell = cellOfId(id);
        if (cell == nullptr) return std::nullopt;
        const Standing& piece = *find(*cell);
        return piece.clearing ? piece.markedOn : *cell;
    }
    /// What the piece `id` is made of and whether it is being cleared, in one
    /// look (valid until the board next changes); nullptr as standingCell
    /// gives nullopt. Read by every piece every frame.
    const CellState* stateOf(PieceId id) const {
        const GridPos* cell = cellOfId(id);
        return cell != nullptr ? find(*cell) : nullptr;
    }
    /// Pieces standing in `column`, those being cleared and those above the grid too.
    int standingIn(int column) const;
    /// Pieces standing, those being cleared and those above the grid too.
    int pieceCount() const;
    /// The cells pieces stand on, in the order the pieces were placed: what
    /// the first fill's specials and a long chain's power are drawn over.
    std::vector<GridPos> placementOrder() const;
    /// The board as a player sees it: the pieces standing on the grid and not
    /// being cleared.
    Board board() const;
    const LevelScore& score() const { return score_; }

    // The board's changes.

    /// Empties the board for a new fill; the score stays.
    void clearBoard();
    /// A piece of the first fill, or one a scene stands there, is placed on
    /// `at` (nothing is kept for a cell left of, right of or below the grid).
    /// Returns its id (kNoPiece when nothing is kept); a piece standing there
    /// before is gone.
    PieceId place(GridPos at, Cell cell);
    /// The piece standing on `at` is made of `cell` instead, keeping its
    /// place in the placement order and its clearing mark: a board set up by
    /// hand (a test's or a tool's). Nothing when no piece stands there.
    void arrange(GridPos at, Cell cell);
    /// A refill piece of `cell` lands on top of the pieces standing in
    /// `column` (refillCell); returns the cell it stands on (pieceOn gives
    /// its id).
    GridPos landRefill(int column, Cell cell);
    /// Gives `count` of the first placed pieces `special`, as
    /// markStartSpecials chooses them; draws with `draw(n)`.
    template <class Draw>
    void markStartSpecials(int count, Special special, Draw&& draw);
    /// Resolves a released chain whose members stand on `members`, first to
    /// last (nullopt: a member whose piece is gone), by resolveChain: thawed
    /// members lose their ice, cleared ones are marked for clearing. Returns
    /// the resolution, whose points the cleared pieces score as they go.
    Resolution releaseChain(std::span<const std::optional<GridPos>> members);
    /// The bonus of a released chain of `length` (chainBonus): its points are
    /// added to the score and one piece that may take its power
    /// (canTakePower; `selected(at)` tells the chain's members) is turned into
    /// it, chosen over the placement order by choosePowerPiece with
    /// `draw(n)`. Returns the bonus for its effect and sound.
    template <class Selected, class Draw>
    ChainBonus releaseBonus(int length, const Selected& selected, Draw&& draw);
    /// The power piece of `power` whose clearing starts at `source` goes:
    /// marks every piece that powerClears says it clears. The line power
    /// draws its axis first, `draw(2)` (0 the column, 1 the row); the others
    /// draw nothing.
    template <class Draw>
    void firePower(Special power, GridPos source, Draw&& draw);
    /// Marks the piece standing on `at` for clearing; nothing when none
    /// stands there. A mark is never taken back.
    void markClearing(GridPos at);
    /// A cleared piece scores `points` (scoreAfterPiece).
    void scorePiece(int points) { score_.addPiece(points); }
    /// The score starts again at `from`: 0 for a new level, or a level
    /// picked up part-played.
    void restartScore(LevelScore from = {}) { score_ = from; }
    /// The piece standing on `leaving` leaves the board: every cell above it
    /// in its column falls by one (fallsAfterLeaving), pieces being cleared
    /// too.
    void leave(GridPos leaving);

private:
    struct Standing : CellState {
        /// Ids are given in placement order: earlier pieces have smaller ones.
        PieceId id = kNoPiece;
        /// Where the piece stood when it was marked for clearing.
        GridPos markedOn{};
    };
    static constexpr Cell kEmpty{};
    /// The cell `at`, or nullptr when nothing is kept there.
    const Standing* find(GridPos at) const;
    Standing* find(GridPos at) { return const_cast<Standing*>(std::as_const(*this).find(at)); }
    /// Where the piece `id` stands, or nullptr when it stands nowhere.
    const GridPos* cellOfId(PieceId id) const {
        // Ids older than the board wrap round to indices past the end.
        const std::size_t index = id - firstId_;
        return index < cellOfId_.size() && cellOfId_[index] ? &*cellOfId_[index] : nullptr;
    }
    /// Calls `visit(at, standing)` for every kept cell, column by column, bottom up.
    template <class Visit>
    void forEachCell(const Visit& visit);
    /// Marks the piece standing on `at` for clearing, keeping the cell of its first mark.
    static void mark(Standing& standing, GridPos at) {
        if (standing.clearing) return;
        standing.clearing = true;
        standing.markedOn = at;
    }

    /// Each column bottom up; a column holds as many cells as it has needed.
    std::array<std::vector<Standing>, kColumns> columns_{};
    /// The next id to give.
    PieceId nextId_ = kNoPiece + 1;
    /// The first id given since the board was last emptied.
    PieceId firstId_ = nextId_;
    /// Where each piece given an id since then stands, by id - firstId_.
    std::vector<std::optional<GridPos>> cellOfId_;
    LevelScore score_;
};

template <class Draw>
void LevelInPlay::markStartSpecials(int count, Special special, Draw&& draw) {
    const std::vector<GridPos> order = placementOrder();
    const auto cellAt = [&order](int i) { return order[static_cast<std::size_t>(i)]; };
    model::markStartSpecials(
        count, static_cast<int>(order.size()), [&](int i) { return at(cellAt(i)).plain(); },
        [&](int i) { find(cellAt(i))->cell = Cell::piece(at(cellAt(i)).kind, special); }, draw);
}

template <class Selected, class Draw>
ChainBonus LevelInPlay::releaseBonus(int length, const Selected& selected, Draw&& draw) {
    const ChainBonus bonus = chainBonus(length);
    if (!isPower(bonus.power)) return bonus;
    score_.addBonus(bonus.points);
    const std::vector<GridPos> order = placementOrder();
    const auto qualifies = [&](int i) {
        const GridPos cell = order[static_cast<std::size_t>(i)];
        return canTakePower(at(cell), selected(cell), clearing(cell));
    };
    if (const std::optional<int> chosen = choosePowerPiece(static_cast<int>(order.size()), qualifies, draw)) {
        Standing& taker = *find(order[static_cast<std::size_t>(*chosen)]);
        taker.cell = Cell::piece(taker.cell.kind, bonus.power);
    }
    return bonus;
}

inline const LevelInPlay::Standing* LevelInPlay::find(GridPos at) const {
    if (at.column < 0 || at.column >= kColumns || at.height < 0) return nullptr;
    const std::vector<Standing>& cells = columns_[static_cast<std::size_t>(at.column)];
    const auto height = static_cast<std::size_t>(at.height);
    return height < cells.size() ? &cells[height] : nullptr;
}

template <class Visit>
void LevelInPlay::forEachCell(const Visit& visit) {
    for (int column = 0; column < kColumns; ++column) {
        std::vector<Standing>& cells = columns_[static_cast<std::size_t>(column)];
        for (std::size_t height = 0; height < cells.size(); ++height)
            visit(GridPos{column, static_cast<int>(height)}, cells[height]);
    }
}

template <class Draw>
void LevelInPlay::firePower(Special power, GridPos source, Draw&& draw) {
    const LineAxis axis = power == Special::Line && draw(2) != 0 ? LineAxis::Row : LineAxis::Column;
    forEachCell([&](GridPos at, Standing& target) {
        if (!target.cell.empty() && powerClears(power, source, axis, at, target.cell, target.clearing))
            mark(target, at);
    });
}

}  // namespace orchard::game::model
