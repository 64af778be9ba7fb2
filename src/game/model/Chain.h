#pragma once
// The chain a finger draws, one touch at a time: its members first to last,
// its kind, and the reference piece (the member the finger last stood on)
// from which the next step is measured. This decides what a touch does; the
// caller keeps the members and draws the segments and the looks.
//
// Pieces are named by ids of the caller's choosing (equality is identity; a
// default-made id names no piece). Positions are read through a lookup at
// every touch, not kept: pieces move down while a chain is drawn when pieces
// below them leave the board.

#include <optional>
#include <span>

#include "game/model/Grid.h"

namespace orchard::game::model {

/// What one touch does to the chain.
enum class TouchKind {
    /// The first piece of the press opens the chain and becomes the reference.
    Opened,
    /// The finger is still on the reference piece, or on a piece of another
    /// kind next to it: nothing changes.
    Stay,
    /// A free neighbour of the chain's end joins it; the segment is drawn
    /// from the end, and the new member becomes the reference.
    Extend,
    /// The finger came back to the member before the last: the last leaves,
    /// and the touched member becomes the reference.
    StepBack,
    /// The finger moved onto another member next to the reference; it
    /// becomes the reference.
    MoveReference,
    /// A piece that is not a neighbour: the chain is handed to resolution.
    Broken,
};

/// The chain's state that a touch is measured against.
template <class Id>
struct ChainView {
    /// Members, first to last.
    std::span<const Id> members;
    /// The member the finger last stood on.
    Id reference{};
    /// The chain's kind; -1 before the first piece is taken.
    int kind = -1;
};

/// True when no member stands on `at`: membership is by position, so a piece
/// that moved onto a member's cell counts as that member.
/// `where(id)` gives a piece's cell, or nullopt once it is gone.
template <class Id, class Lookup>
bool isFree(std::span<const Id> members, GridPos at, const Lookup& where) {
    for (const Id& member : members) {
        const std::optional<GridPos> pos = where(member);
        if (pos && *pos == at) return false;
    }
    return true;
}

/// Both pieces exist and touch (diagonals count).
template <class Id, class Lookup>
bool touching(const Id& a, const Id& b, const Lookup& where) {
    const std::optional<GridPos> pa = where(a);
    const std::optional<GridPos> pb = where(b);
    return pa && pb && areNeighbours(*pa, *pb);
}

/// What touching `piece` of `kind` does to `chain`.
template <class Id, class Lookup>
TouchKind decideTouch(const ChainView<Id>& chain, const Id& piece, int kind, const Lookup& where) {
    if (chain.members.empty()) return TouchKind::Opened;
    if (piece == chain.reference) return TouchKind::Stay;
    const bool nextToReference = touching(chain.reference, piece, where);
    if (kind != chain.kind || !nextToReference) return nextToReference ? TouchKind::Stay : TouchKind::Broken;
    const std::optional<GridPos> at = where(piece);
    if (at && isFree(chain.members, *at, where))
        return touching(chain.members.back(), piece, where) ? TouchKind::Extend : TouchKind::Broken;
    const std::size_t n = chain.members.size();
    if (n > 1 && chain.members[n - 2] == piece) return TouchKind::StepBack;
    return TouchKind::MoveReference;
}

}  // namespace orchard::game::model
