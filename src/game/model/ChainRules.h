#pragma once
// What a released chain is worth and does: the points of each cleared
// member and how they add to the score, the bonus of a long chain and the
// power piece it makes, and which members clear, thaw or stay.

#include <optional>
#include <span>
#include <vector>

#include "game/model/Board.h"

namespace orchard::game::model {

/// Points each cleared member of a chain of `length` pieces adds: -5 for
/// two, 10 for three to five, 20 from six on, 0 for none or one.
int pointsPerMember(int length);

/// The level's score once a cleared piece has added its `points` (a member of
/// a chain of two takes 5 off): never below 0.
constexpr int scoreAfterPiece(int score, int points) { return score + points < 0 ? 0 : score + points; }

/// The level's score once a long chain's bonus `points` are added, at once
/// and without the floor (a bonus is never negative).
constexpr int scoreAfterBonus(int score, int points) { return score + points; }

/// The extra a chain of some length earns on release.
struct ChainBonus {
    /// The release sound plays (every chain of two or more).
    bool releaseSound = false;
    /// Which bonus effect shows: -1 none, 0 for six to nine, 1 from ten.
    int effect = -1;
    /// Points added to the level score at once.
    int points = 0;
    /// The power one other plain piece takes; Plain: none.
    Special power = Special::Plain;
};

/// The bonus of a chain of `length` pieces: 100 and an area power for six
/// to nine, 200 and a line power for ten to fourteen, 200 and a cross power
/// from fifteen.
ChainBonus chainBonus(int length);

/// Whether a piece may take a long chain's power: plain, not drawn into the
/// chain (`selected`) and not being cleared.
constexpr bool canTakePower(const Cell& cell, bool selected, bool clearing) {
    return cell.plain() && !selected && !clearing;
}

/// Which of `count` pieces takes a long chain's power: positions are drawn
/// with `draw(count)` (0 to count - 1) over the whole list until one that
/// `qualifies` comes up, which is uniform over the qualifying ones; none,
/// drawing nothing, when none qualifies (the drawing would never end).
template <class Qualifies, class Draw>
std::optional<int> choosePowerPiece(int count, const Qualifies& qualifies, Draw&& draw) {
    bool any = false;
    for (int i = 0; i < count && !any; ++i) any = qualifies(i);
    if (!any) return std::nullopt;
    for (;;) {
        const int drawn = draw(count);
        if (qualifies(drawn)) return drawn;
    }
}

/// What one member of a released chain becomes.
enum class MemberFate {
    /// Marked for clearing, with the chain's points per member.
    Cleared,
    /// A frozen member loses its ice and stays as a plain piece.
    Thawed,
    /// Stays as it was (the chain did not count, or the piece is gone).
    Kept,
};

/// What a thawed member becomes: the same kind without its ice (a frozen
/// piece carries no power).
constexpr Cell thawed(Cell cell) { return Cell::piece(cell.kind); }

struct Resolution {
    /// One per member, in chain order.
    std::vector<MemberFate> fates;
    /// What each cleared member scores.
    int pointsPerMember = 0;
    /// Chains of one or two end with every member unmarked; longer chains
    /// leave their cleared members marked.
    bool unselectAll = false;
};

/// Resolves a released chain whose members stand on `members`, first to
/// last; nullopt is a member whose piece is gone (it still counts towards
/// the length). The chain counts when it has three or more members, or two
/// plain ones.
Resolution resolveChain(std::span<const std::optional<Cell>> members);

}  // namespace orchard::game::model
