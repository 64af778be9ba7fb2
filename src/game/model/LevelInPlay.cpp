/*
 * Keeps the columns of standing pieces and the table from piece id to cell in step while pieces
 * are placed, marked, fall and leave. A placed piece gets the next id and one table entry; marking
 * leaves it standing, and only leaving the board shifts the cells above it and rewrites their
 * entries. Counts, placement order and refill heights are worked out afresh from these two stores
 * on each call.
 */
#include "game/model/LevelInPlay.h"

#include <algorithm>

namespace orchard::game::model {

int LevelInPlay::standingIn(int column) const {
    if (column < 0 || column >= kColumns) return 0;
    const std::vector<Standing>& cells = columns_[static_cast<std::size_t>(column)];
    return static_cast<int>(
        std::count_if(cells.begin(), cells.end(), [](const Standing& cell) { return !cell.cell.empty(); }));
}

int LevelInPlay::pieceCount() const {
    int count = 0;
    for (int column = 0; column < kColumns; ++column) count += standingIn(column);
    return count;
}

std::vector<GridPos> LevelInPlay::placementOrder() const {
    // Ids rise in placement order, so where each id stands, read by id, is
    // the order already.
    std::vector<GridPos> order;
    order.reserve(kBoardCells);
    // A piece that left or was replaced has no entry, and an empty cell given an id by place is
    // skipped too.
    for (const std::optional<GridPos>& standing : cellOfId_)
        if (standing && !at(*standing).empty()) order.push_back(*standing);
    return order;
}

Board LevelInPlay::board() const {
    Board board;
    for (int column = 0; column < kColumns; ++column) {
        for (int height = 0; height < kHeights; ++height) {
            // Columns may be shorter or taller than the grid: find gives nullptr past a column's
            // end, and cells above height 8 are not asked for.
            const Standing* cell = find({column, height});
            if (cell != nullptr && !cell->clearing) board.set({column, height}, cell->cell);
        }
    }
    return board;
}

void LevelInPlay::clearBoard() {
    for (std::vector<Standing>& cells : columns_) cells.clear();
    // Ids run on: if the next is 64, a lookup of old id 5 wraps to a huge index and finds nothing.
    firstId_ = nextId_;
    cellOfId_.clear();
}

PieceId LevelInPlay::place(GridPos at, Cell cell) {
    if (at.column < 0 || at.column >= kColumns || at.height < 0) return kNoPiece;
    std::vector<Standing>& cells = columns_[static_cast<std::size_t>(at.column)];
    const auto height = static_cast<std::size_t>(at.height);
    // Growing may move the column's cells in memory, so pointers from find must not be held across
    // this call.
    if (cells.size() <= height) cells.resize(std::max(height + 1, static_cast<std::size_t>(kHeights)));
    if (cells[height].id != kNoPiece) cellOfId_[cells[height].id - firstId_] = std::nullopt;
    const PieceId id = nextId_++;
    cells[height] = {{cell, false}, id, {}};
    // One entry per id given, even for an empty cell, or later ids would index the wrong entry.
    cellOfId_.push_back(at);
    return id;
}

void LevelInPlay::arrange(GridPos at, Cell cell) {
    Standing* standing = find(at);
    if (standing != nullptr && !standing->cell.empty() && !cell.empty()) standing->cell = cell;
}

GridPos LevelInPlay::landRefill(int column, Cell cell) {
    // The count is the first free height only while the column has no gaps: pieces on 0 to 4 put
    // the refill on 5.
    const GridPos lands = refillCell(column, standingIn(column));
    place(lands, cell);
    return lands;
}

Resolution LevelInPlay::releaseChain(std::span<const std::optional<GridPos>> members) {
    std::vector<std::optional<Cell>> contents;
    contents.reserve(members.size());
    // All contents are read before any fate is applied, so the chain is resolved on the board as
    // it was released.
    for (const std::optional<GridPos>& member : members) {
        const bool stands = member && !at(*member).empty();
        contents.push_back(stands ? std::optional(at(*member)) : std::nullopt);
    }
    Resolution resolution = resolveChain(contents);
    for (std::size_t i = 0; i < members.size(); ++i) {
        switch (resolution.fates[i]) {
        case MemberFate::Thawed:
            find(*members[i])->cell = thawed(at(*members[i]));
            break;
        case MemberFate::Cleared:
            markClearing(*members[i]);
            break;
        case MemberFate::Kept:
            break;
        }
    }
    return resolution;
}

void LevelInPlay::markClearing(GridPos at) {
    Standing* standing = find(at);
    if (standing != nullptr && !standing->cell.empty()) mark(*standing, at);
}

void LevelInPlay::leave(GridPos leaving) {
    Standing* left = find(leaving);
    if (left == nullptr) return;
    // Must come before the shift, which overwrites this cell and its id.
    if (left->id != kNoPiece) cellOfId_[left->id - firstId_] = std::nullopt;
    std::vector<Standing>& cells = columns_[static_cast<std::size_t>(leaving.column)];
    // Bottom up, so each cell moves into the one just vacated below it.
    for (std::size_t height = 0; height < cells.size(); ++height) {
        const GridPos from{leaving.column, static_cast<int>(height)};
        if (from == leaving || !fallsAfterLeaving(leaving, from)) continue;
        cells[height - 1] = cells[height];
        if (const PieceId fallen = cells[height - 1].id; fallen != kNoPiece)
            cellOfId_[fallen - firstId_] = GridPos{from.column, from.height - 1};
    }
    // The top cell was copied down, not moved: with 9 cells and height 2 leaving, 3 to 8 drop to 2
    // to 7 and 8 is emptied here.
    cells.back() = {};
}

}  // namespace orchard::game::model
