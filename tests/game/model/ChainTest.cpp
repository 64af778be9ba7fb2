// One touch at a time: the neighbour rule and what each touch does to the
// chain being drawn.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/model/Chain.h"

namespace orchard::game::model {
namespace {

// Two cells touch when column and height each differ by at most one, so a cell also touches
// itself. {6, 8} and {5, 6} fail on height alone, 2 apart. Both argument orders are checked
// because the rule must be symmetric.
TEST(Chain, NeighboursTouchAlongRowsColumnsAndDiagonals) {
    struct Case {
        GridPos a, b;
        bool touch;
    };
    for (const Case& c : {Case{{3, 4}, {3, 5}, true}, Case{{3, 4}, {4, 4}, true}, Case{{3, 4}, {2, 3}, true},
                          Case{{3, 4}, {4, 5}, true}, Case{{3, 4}, {3, 4}, true}, Case{{3, 4}, {3, 6}, false},
                          Case{{3, 4}, {5, 4}, false}, Case{{0, 0}, {2, 2}, false}, Case{{6, 8}, {5, 6}, false}}) {
        SCOPED_TRACE(std::to_string(c.b.column) + "," + std::to_string(c.b.height));
        EXPECT_EQ(areNeighbours(c.a, c.b), c.touch);
        EXPECT_EQ(areNeighbours(c.b, c.a), c.touch);
    }
}

/// Pieces by id: where each stands. Id 0 names no piece.
struct Pieces {
    std::map<int, GridPos> at;
    // An id that is not in the map yields nullopt, which stands for a piece that is gone. The case
    // with member 9 relies on this.
    std::optional<GridPos> operator()(int id) const {
        const auto found = at.find(id);
        return found != at.end() ? std::optional(found->second) : std::nullopt;
    }
};

// The kind is that of the touched piece; the chain's own kind is fixed at 1 in the test body, so a
// 2 here means a piece that does not match.
struct TouchCase {
    std::string name;
    std::vector<int> members;
    int reference;
    int piece;
    int kind;
    TouchKind expected;
};

class Touch : public testing::TestWithParam<TouchCase> {};

// Pieces 1..4 in a row along height 0 of columns 0..3, 5 at (1, 1), 6 at
// (3, 3) far off, 7 moved onto member 2's cell, 8 next to member 1 only.
const Pieces kPieces{
    {{1, {0, 0}}, {2, {1, 0}}, {3, {2, 0}}, {4, {3, 0}}, {5, {1, 1}}, {6, {3, 3}}, {7, {1, 0}}, {8, {0, 1}}}};

TEST_P(Touch, DecidesTheStep) {
    const TouchCase& c = GetParam();
    const ChainView<int> chain{c.members, c.reference, 1};
    EXPECT_EQ(decideTouch(chain, c.piece, c.kind, kPieces), c.expected);
}

// Distance is judged before kind: a near piece of another kind is passed over, a far one breaks
// the chain. Joining needs the end as well as the reference: with chain 1, 2, 3 and reference 1,
// piece 8 at (0, 1) touches 1 at (0, 0), but 3 at (2, 0) is two columns off, so the chain breaks.
// Piece 7 shares member 2's cell yet moves the reference, while piece 2 itself steps back.
INSTANTIATE_TEST_SUITE_P(
    Cases, Touch,
    testing::Values(TouchCase{"first_piece_opens", {}, 0, 3, 2, TouchKind::Opened},
                    TouchCase{"the_reference_again", {1, 2}, 2, 2, 1, TouchKind::Stay},
                    TouchCase{"a_free_neighbour_joins", {1, 2}, 2, 3, 1, TouchKind::Extend},
                    TouchCase{"a_diagonal_joins", {1}, 1, 5, 1, TouchKind::Extend},
                    TouchCase{"another_kind_next_door_is_passed_over", {1, 2}, 2, 3, 2, TouchKind::Stay},
                    TouchCase{"a_far_piece_breaks", {1, 2}, 2, 6, 1, TouchKind::Broken},
                    TouchCase{"a_far_piece_of_another_kind_breaks", {1, 2}, 2, 6, 2, TouchKind::Broken},
                    TouchCase{"back_to_the_one_before_the_last", {1, 2, 3}, 3, 2, 1, TouchKind::StepBack},
                    TouchCase{"onto_an_older_member", {1, 2, 5}, 5, 1, 1, TouchKind::MoveReference},
                    TouchCase{"a_piece_on_a_members_cell_is_a_member", {1, 2, 3}, 3, 7, 1, TouchKind::MoveReference},
                    TouchCase{"next_to_the_reference_but_not_the_end", {1, 2, 3}, 1, 8, 1, TouchKind::Broken},
                    TouchCase{"a_gone_end_breaks", {1, 9}, 1, 5, 1, TouchKind::Broken}),
    [](const testing::TestParamInfo<TouchCase>& param) { return param.param.name; });

// The question is whether a member stands on the cell, not whether an id is listed. Members 1 and
// 2 stand on (0, 0) and (1, 0), so (2, 0) is free.
TEST(Chain, MembershipIsByCell) {
    const std::vector<int> members{1, 2};
    EXPECT_FALSE(isFree<int>(members, {1, 0}, kPieces));
    EXPECT_TRUE(isFree<int>(members, {2, 0}, kPieces));
    // The explicit <int> is needed here, as an empty {} gives the compiler nothing to deduce the
    // id type from.
    EXPECT_TRUE(isFree<int>({}, {0, 0}, kPieces));
}

}  // namespace
}  // namespace orchard::game::model
