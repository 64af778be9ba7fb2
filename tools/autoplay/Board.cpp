/*
 * Turns the session's live pieces into a grid snapshot and tells when that grid can be relied on.
 * Board::read skips what it cannot place, so a gap may be a falling or cleared piece; boardAtRest
 * is stricter and fails on the first such piece.
 */
#include "Board.h"

#include <cmath>

#include "game/board/Fruit.h"
#include "game/session/GameSession.h"

namespace orchard::autoplay {

namespace {
/// A piece slower than this (world units per second) has come to rest.
constexpr float kRestSpeed = 0.02f;
}  // namespace

Board Board::read(const game::GameSession& game) {
    Board board;
    for (const engine::ObjectHandle& handle : game.play.FruitMap) {
        const game::Fruit* piece = game::Fruit::of(handle);
        if (piece == nullptr || piece->isDestroy) continue;
        // Rounds to the nearest cell, so a height of 2.96 counts as 3 where truncation would give
        // 2.
        const Cell cell{static_cast<int>(std::lround(piece->positionMap.x)),
                        static_cast<int>(std::lround(piece->positionMap.y))};
        if (!onGrid(cell)) continue;
        board.at(cell) = {true, piece->type, piece->FruitPower, handle};
    }
    return board;
}

bool boardAtRest(const game::GameSession& game) {
    if (!game.refills.empty() || game.play.FruitMap.size() != kColumns * kHeights) return false;
    for (const engine::ObjectHandle& handle : game.play.FruitMap) {
        const game::Fruit* piece = game::Fruit::of(handle);
        if (piece == nullptr || piece->isDestroy || std::fabs(piece->speed) > kRestSpeed) return false;
    }
    return true;
}

}  // namespace orchard::autoplay
