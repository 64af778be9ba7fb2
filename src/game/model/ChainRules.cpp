/*
 * Scores a released chain by its length and decides each member's fate. The length includes
 * members whose piece is gone, while the plain count skips them, so the two can differ.
 */
#include "game/model/ChainRules.h"

#include <algorithm>

namespace orchard::game::model {

int pointsPerMember(int length) {
    if (length == 2) return -5;
    if (length >= 3 && length <= 5) return 10;
    if (length >= 6) return 20;
    return 0;
}

ChainBonus chainBonus(int length) {
    if (length < 2) return {};
    if (length <= 5) return {true, -1, 0, Special::Plain};
    if (length <= 9) return {true, 0, 100, Special::Area};
    if (length <= 14) return {true, 1, 200, Special::Line};
    return {true, 1, 200, Special::Cross};
}

Resolution resolveChain(std::span<const std::optional<Cell>> members) {
    const int length = static_cast<int>(members.size());
    const auto plainMembers = std::count_if(members.begin(), members.end(),
                                            [](const std::optional<Cell>& cell) { return cell && cell->plain(); });
    // Two frozen pieces, or one plain and one frozen, do not count and both stay Kept; three
    // frozen ones count and all thaw.
    const bool counts = (plainMembers >= 2 && length >= 2) || length >= 3;

    Resolution result;
    result.pointsPerMember = pointsPerMember(length);
    result.unselectAll = length <= 2;
    result.fates.reserve(members.size());
    for (const std::optional<Cell>& member : members) {
        // A gone member still gets an entry, so fates and members match index by index.
        if (!counts || !member)
            result.fates.push_back(MemberFate::Kept);
        else
            result.fates.push_back(member->frozen() ? MemberFate::Thawed : MemberFate::Cleared);
    }
    return result;
}

}  // namespace orchard::game::model
