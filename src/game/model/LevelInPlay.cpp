#include "game/model/LevelInPlay.h"

#include <algorithm>

namespace orchard::game::model {

int LevelInPlay::standingIn(int column) const {
    int standing = 0;
    for (int height = 0; height < kHeights; ++height) standing += at({column, height}).empty() ? 0 : 1;
    return standing;
}

int LevelInPlay::pieceCount() const {
    return static_cast<int>(
        std::count_if(cells_.begin(), cells_.end(), [](const Standing& cell) { return !cell.cell.empty(); }));
}

std::vector<GridPos> LevelInPlay::placementOrder() const {
    std::vector<GridPos> order;
    order.reserve(kBoardCells);
    for (int column = 0; column < kColumns; ++column)
        for (int height = 0; height < kHeights; ++height)
            if (!at({column, height}).empty()) order.push_back({column, height});
    std::ranges::sort(order, {}, [this](GridPos cell) { return cells_[index(cell)].placed; });
    return order;
}

Board LevelInPlay::board() const {
    Board board;
    for (int column = 0; column < kColumns; ++column) {
        for (int height = 0; height < kHeights; ++height) {
            const Standing& cell = cells_[index({column, height})];
            if (!cell.clearing) board.set({column, height}, cell.cell);
        }
    }
    return board;
}

void LevelInPlay::clearBoard() {
    cells_ = {};
    nextPlaced_ = 0;
}

void LevelInPlay::place(GridPos at, Cell cell) {
    if (!onGrid(at)) return;
    cells_[index(at)] = {cell, false, nextPlaced_++};
}

GridPos LevelInPlay::landRefill(int column, Cell cell) {
    const GridPos lands = refillCell(column, standingIn(column));
    place(lands, cell);
    return lands;
}

Resolution LevelInPlay::releaseChain(std::span<const std::optional<GridPos>> members) {
    std::vector<std::optional<Cell>> contents;
    contents.reserve(members.size());
    for (const std::optional<GridPos>& member : members) {
        const bool stands = member && !at(*member).empty();
        contents.push_back(stands ? std::optional(at(*member)) : std::nullopt);
    }
    Resolution resolution = resolveChain(contents);
    for (std::size_t i = 0; i < members.size(); ++i) {
        switch (resolution.fates[i]) {
        case MemberFate::Thawed:
            cells_[index(*members[i])].cell = thawed(at(*members[i]));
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
    if (!this->at(at).empty()) cells_[index(at)].clearing = true;
}

void LevelInPlay::leave(GridPos leaving) {
    if (!onGrid(leaving)) return;
    // Bottom up, so each cell moves into the one just vacated below it.
    for (int height = 0; height < kHeights; ++height) {
        const GridPos from{leaving.column, height};
        if (from == leaving || !fallsAfterLeaving(leaving, from)) continue;
        cells_[index({from.column, from.height - 1})] = cells_[index(from)];
    }
    cells_[index({leaving.column, kHeights - 1})] = {};
}

void LevelInPlay::setSpecial(GridPos at, Special special) {
    Cell& cell = cells_[index(at)].cell;
    cell = Cell::piece(cell.kind, special);
}

}  // namespace orchard::game::model
