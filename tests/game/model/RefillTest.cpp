// Which pieces of the first fill start special, and which fall when one leaves.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/model/Refill.h"

namespace orchard::game::model {
namespace {

/// Marks `count` of `pieces` (special ones given), drawing positions in turn from `draws`
/// (cycled); returns the marked positions and how many draws were taken.
struct Marking {
    std::set<int> marked;
    std::vector<int> asked;
};
Marking mark(int count, int pieces, const std::set<int>& special, const std::vector<int>& draws) {
    Marking result;
    std::set<int> taken = special;
    std::size_t next = 0;
    markStartSpecials(
        count, pieces, [&](int i) { return !taken.contains(i); },
        [&](int i) {
            taken.insert(i);
            result.marked.insert(i);
        },
        [&](int candidates) {
            result.asked.push_back(candidates);
            return draws[next++ % draws.size()];
        });
    return result;
}

TEST(Refill, OnlyTheFirst49PiecesAreDrawnAndAPieceAlreadySpecialIsDrawnAgain) {
    const Marking result = mark(2, 63, {5}, {5, 48, 48, 0});
    EXPECT_EQ(result.marked, (std::set<int>{48, 0}));
    EXPECT_EQ(result.asked, (std::vector<int>{49, 49, 49, 49}));
    EXPECT_EQ(mark(1, 10, {}, {3}).asked, (std::vector<int>{10})) << "a part-built board draws from what it has";
}

TEST(Refill, NoMoreAreMarkedThanThereArePlainCandidatesAndNoneWithoutACount) {
    std::set<int> allButTwo;
    for (int i = 2; i < 49; ++i) allButTwo.insert(i);
    EXPECT_EQ(mark(5, 63, allButTwo, {0, 1, 30}).marked, (std::set<int>{0, 1})) << "ends instead of drawing for ever";
    EXPECT_TRUE(mark(0, 63, {}, {1}).asked.empty());
    EXPECT_TRUE(mark(-3, 63, {}, {1}).asked.empty());
}

TEST(Refill, ThePiecesOnOrAboveALeavingPieceInItsColumnFall) {
    struct Case {
        GridPos at;
        bool falls;
    };
    for (const Case& c : {Case{{2, 5}, true}, Case{{2, 8}, true}, Case{{2, 4}, true}, Case{{2, 3}, false},
                          Case{{1, 6}, false}, Case{{3, 8}, false}}) {
        EXPECT_EQ(fallsAfterLeaving({2, 4}, c.at), c.falls) << c.at.column << ", " << c.at.height;
    }
}

}  // namespace
}  // namespace orchard::game::model
