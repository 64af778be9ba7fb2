/*
 * Plays the board side of a balance game without physics: it fills a level by random draws, then
 * steps a released chain frame by frame until nothing is left to clear or refill. Rules and score
 * live in the level in play. This code adds the timing, with a list of clearing steps kept
 * parallel to the placement order and a queue of cells to refill. Both entry points use the
 * caller's random source, so the order of the draws shapes the game.
 */
#include "ChainTurn.h"

#include <algorithm>
#include <array>
#include <optional>

#include "game/board/Piece.h"
#include "game/model/RefillQueue.h"
#include "launch/FramePacer.h"
#include "TimeModel.h"

namespace orchard::balance {

namespace {

using game::model::GridPos;
using game::model::Special;

/// A piece being cleared, as the scene's piece counts its steps.
struct Clearing {
    bool started = false;
    float seconds = 0.0f;
    // Kept by a piece that a power clears; a chain member whose fate is Cleared gets the chain's
    // points per member instead.
    int points = game::Piece::kDefaultPoints;
};

game::model::Cell pieceOf(const game::FruitSet& kinds, const Draw& draw) {
    return game::model::Cell::piece(kinds[static_cast<std::size_t>(draw(static_cast<int>(kinds.size())))]);
}

}  // namespace

ChainEffect playChain(game::model::LevelInPlay& level, const std::vector<GridPos>& chain, int release,
                      const game::FruitSet& kinds, const Draw& draw) {
    ChainEffect effect;
    const auto selected = [&chain](GridPos at) { return std::ranges::find(chain, at) != chain.end(); };
    // Must come before releaseChain, which changes the level, and it is handed the random source,
    // so moving it could shift the draws that follow.
    effect.bonus = level.releaseBonus(static_cast<int>(chain.size()), selected, draw).points > 0;
    const std::vector<std::optional<GridPos>> members(chain.begin(), chain.end());
    const game::model::Resolution resolution = level.releaseChain(members);

    // The pieces in the order they were placed, each with its clearing steps.
    std::vector<GridPos> order = level.placementOrder();
    std::vector<Clearing> pieces(order.size());
    for (std::size_t i = 0; i < chain.size(); ++i)
        if (resolution.fates[i] == game::model::MemberFate::Cleared)
            pieces[static_cast<std::size_t>(std::ranges::find(order, chain[i]) - order.begin())].points =
                resolution.pointsPerMember;

    std::array<int, game::model::kColumns> perColumn{};
    game::model::RefillQueue refills;
    for (int frame = release;; ++frame) {
        // At most one refill lands per frame, ahead of the clearing steps: three pieces leaving in
        // frame 50 are replaced in frames 51, 52 and 53.
        if (!refills.empty()) {
            // The new piece is the last placed.
            order.push_back(level.landRefill(refills.front().column, pieceOf(kinds, draw)));
            refills.pop();
            pieces.emplace_back();
        }
        bool clearing = false;
        for (std::size_t i = 0; i < order.size();) {
            const GridPos at = order[i];
            if (!level.clearing(at)) {
                ++i;
                continue;
            }
            clearing = true;
            Clearing& piece = pieces[i];
            if (!piece.started) {
                const Special special = level.at(at).special;
                if (game::model::isPower(special)) level.firePower(special, at, draw);
                level.scorePiece(piece.points);
                piece.started = true;
                effect.lastScoringFrame = frame;
            }
            piece.seconds += launch::kFrameTime;
            if (piece.seconds < game::Piece::kLeaveGridAfter) {
                ++i;
                continue;
            }
            level.leave(at);
            refills.push(at);
            ++effect.refills;
            effect.fullestColumn = std::max(effect.fullestColumn, ++perColumn[static_cast<std::size_t>(at.column)]);
            // Erasing entry i and reading the order again keeps the two lists parallel after the
            // leave. The index stays, because the next piece now stands at i.
            pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i));
            order = level.placementOrder();
        }
        if (!clearing && refills.empty()) return effect;
    }
}

void fillLevel(game::model::LevelInPlay& level, const game::LevelRecord& record, const Draw& draw) {
    for (int column = 0; column < game::model::kColumns; ++column)
        for (int height = 0; height < game::model::kHeights; ++height)
            level.place({column, height}, pieceOf(*record.fruitKinds, draw));
    // The specials are drawn after the whole fill and in this fixed order; swapping calls could
    // give another board for the same seed.
    level.markStartSpecials(record.frozenPieces, Special::Frozen, draw);
    level.markStartSpecials(record.power1Pieces, Special::Area, draw);
    level.markStartSpecials(record.power2Pieces, Special::Line, draw);
    level.markStartSpecials(record.power3Pieces, Special::Cross, draw);
}

}  // namespace orchard::balance
