// What a released chain is worth and what becomes of its members.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "game/model/ChainRules.h"

namespace orchard::game::model {
namespace {

// A pair costs 5 points per member, lengths 3 to 5 earn 10 and longer ones 20. Lengths 5 and 6 pin
// down the step between the two rates; 0 and 1 are worth nothing.
TEST(ChainRules, PointsPerMemberFollowTheChainLength) {
    const std::vector<std::pair<int, int>> table{{0, 0},  {1, 0},  {2, -5},  {3, 10},
                                                 {5, 10}, {6, 20}, {15, 20}, {63, 20}};
    for (const auto& [length, points] : table) EXPECT_EQ(pointsPerMember(length), points) << length;
}

TEST(ChainRules, APieceNeverTakesTheScoreBelowZeroWhileABonusAddsInFull) {
    struct Case {
        int score;
        int points;
        int after;
    };
    // The result is held at zero: 3 - 5 gives 0 and not -2, 5 - 5 lands on 0 exactly, and 6 - 5
    // leaves 1.
    for (const Case& c :
         {Case{0, -5, 0}, Case{3, -5, 0}, Case{5, -5, 0}, Case{6, -5, 1}, Case{0, 10, 10}, Case{40, 20, 60}}) {
        EXPECT_EQ(scoreAfterPiece(c.score, c.points), c.after) << c.score << " + " << c.points;
    }
    EXPECT_EQ(scoreAfterBonus(0, 100), 100);
    EXPECT_EQ(scoreAfterBonus(350, 200), 550);
}

TEST(ChainRules, AThawedPieceKeepsItsKindAndLosesItsIce) {
    EXPECT_EQ(thawed(Cell::piece(4, Special::Frozen)), Cell::piece(4));
    EXPECT_TRUE(thawed(Cell::piece(4, Special::Frozen)).plain());
}

TEST(ChainRules, APowerGoesToAPlainPieceOutsideTheChainDrawnUniformlyFromTheWholeBoard) {
    // The second argument says that the piece is in the chain, the third that it is being cleared.
    // Either one rules out a piece that would otherwise qualify.
    EXPECT_TRUE(canTakePower(Cell::piece(1), false, false));
    EXPECT_FALSE(canTakePower(Cell::piece(1), true, false)) << "in the chain";
    EXPECT_FALSE(canTakePower(Cell::piece(1), false, true)) << "being cleared";
    EXPECT_FALSE(canTakePower(Cell::piece(1, Special::Frozen), false, false));
    EXPECT_FALSE(canTakePower(Cell::piece(1, Special::Line), false, false));

    // Draws are taken in turn until one lands on a qualifying position.
    const auto only = [](std::initializer_list<int> positions) {
        // Copying an initializer_list does not copy its elements, so the predicate is valid only
        // within the full expression that creates it. Both calls below use it there; storing it in
        // a variable first would leave it dangling.
        return [positions](int i) { return std::find(positions.begin(), positions.end(), i) != positions.end(); };
    };
    // Positions 0 and 4 are turned down and 2 is taken, which makes three draws over 5 positions
    // and leaves the 3 unused.
    std::vector<int> draws{0, 4, 2, 3};
    std::vector<int> asked;
    const auto draw = [&](int count) {
        asked.push_back(count);
        const int next = draws.front();
        draws.erase(draws.begin());
        return next;
    };
    EXPECT_EQ(choosePowerPiece(5, only({2, 3}), draw), std::optional<int>(2));
    EXPECT_EQ(asked, (std::vector<int>{5, 5, 5})) << "drawn over the whole board";
    asked.clear();
    // With no qualifying position, drawing could never succeed, so this has to be found out before
    // the first draw.
    EXPECT_EQ(choosePowerPiece(5, only({}), draw), std::nullopt);
    EXPECT_TRUE(asked.empty()) << "nothing is drawn when nothing qualifies";
}

TEST(ChainRules, LongChainsEarnABonusAndAPowerPiece) {
    struct Case {
        int length;
        bool sound;
        int effect;
        int points;
        Special power;
    };
    // The cases sit on both sides of each step: 6 brings 100 points and Area, 10 brings 200 and
    // Line, and 15 changes only the power, to Cross. The release sound already starts at 2, and
    // effect is -1 as long as there is no bonus.
    for (const Case& c : {Case{0, false, -1, 0, Special::Plain}, Case{1, false, -1, 0, Special::Plain},
                          Case{2, true, -1, 0, Special::Plain}, Case{5, true, -1, 0, Special::Plain},
                          Case{6, true, 0, 100, Special::Area}, Case{9, true, 0, 100, Special::Area},
                          Case{10, true, 1, 200, Special::Line}, Case{14, true, 1, 200, Special::Line},
                          Case{15, true, 1, 200, Special::Cross}, Case{40, true, 1, 200, Special::Cross}}) {
        SCOPED_TRACE(c.length);
        const ChainBonus bonus = chainBonus(c.length);
        EXPECT_EQ(bonus.releaseSound, c.sound);
        EXPECT_EQ(bonus.effect, c.effect);
        EXPECT_EQ(bonus.points, c.points);
        EXPECT_EQ(bonus.power, c.power);
    }
}

// Declared as optionals so that a member list can mix them with kGone.
constexpr std::optional<Special> kPlain = Special::Plain;
constexpr std::optional<Special> kFrozen = Special::Frozen;
constexpr std::optional<Special> kArea = Special::Area;
constexpr std::optional<Special> kLine = Special::Line;
/// A member whose piece is gone.
constexpr std::optional<Special> kGone = std::nullopt;

using Fate = MemberFate;

struct ResolveCase {
    // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
    // digits and underscores.
    std::string name;
    std::vector<std::optional<Special>> members;
    // One entry per member, in chain order.
    std::vector<Fate> fates;
    // The rate per member and not a total. It follows the length even when nothing is cleared:
    // two_with_frozen keeps both members and still expects -5.
    int points;
    bool unselectAll;
};

class ResolveChain : public testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveChain, ClearsThawsOrKeepsEachMember) {
    const ResolveCase& c = GetParam();
    std::vector<std::optional<Cell>> members;
    // Pieces all get kind 3, so the cases differ only in their specials; a gone member becomes an
    // empty optional and keeps its place in the chain.
    for (const std::optional<Special>& special : c.members)
        members.push_back(special ? std::optional(Cell::piece(3, *special)) : std::nullopt);
    const Resolution result = resolveChain(members);
    EXPECT_EQ(result.fates, c.fates);
    EXPECT_EQ(result.pointsPerMember, c.points);
    EXPECT_EQ(result.unselectAll, c.unselectAll);
}

// A pair is cleared only if both members are plain; from three on, frozen members thaw and the
// other present ones clear. A gone member is Kept but still counts: six members with one gone earn
// the rate of 20, where five would earn 10. The selection is dropped as a whole only for chains of
// one or two.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveChain,
    testing::Values(
        ResolveCase{"one", {kPlain}, {Fate::Kept}, 0, true},
        ResolveCase{"two_plain", {kPlain, kPlain}, {Fate::Cleared, Fate::Cleared}, -5, true},
        ResolveCase{"two_with_frozen", {kPlain, kFrozen}, {Fate::Kept, Fate::Kept}, -5, true},
        ResolveCase{"two_with_power", {kLine, kPlain}, {Fate::Kept, Fate::Kept}, -5, true},
        ResolveCase{"three_frozen", {kFrozen, kFrozen, kFrozen}, {Fate::Thawed, Fate::Thawed, Fate::Thawed}, 10, false},
        ResolveCase{
            "three_one_frozen", {kPlain, kFrozen, kPlain}, {Fate::Cleared, Fate::Thawed, Fate::Cleared}, 10, false},
        ResolveCase{
            "power_member_clears", {kPlain, kArea, kPlain}, {Fate::Cleared, Fate::Cleared, Fate::Cleared}, 10, false},
        ResolveCase{"gone_member_counts_in_length",
                    {kPlain, kGone, kPlain, kPlain, kPlain, kPlain},
                    {Fate::Cleared, Fate::Kept, Fate::Cleared, Fate::Cleared, Fate::Cleared, Fate::Cleared},
                    20,
                    false},
        ResolveCase{"two_with_one_gone", {kPlain, kGone}, {Fate::Kept, Fate::Kept}, -5, true}),
    [](const testing::TestParamInfo<ResolveCase>& param) { return param.param.name; });

}  // namespace
}  // namespace orchard::game::model
