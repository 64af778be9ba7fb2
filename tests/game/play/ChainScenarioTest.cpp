// Chains drawn with the pointer on the real play scene, from the press to the
// settled board after the release.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../PieceWrites.h"
#include "engine/GameObject.h"
#include "game/board/Piece.h"
#include "game/core/ChainInput.h"
#include "game/core/LevelSetup.h"
#include "game/model/ChainRules.h"
#include "PlayFixture.h"

namespace orchard::game::test {
namespace {

constexpr int kChain = PlayFixture::kChainKind;
using model::Special;
// The specials that count as powers. Frozen is left out because it is a state to be thawed and not
// a power a chain can earn.
constexpr Special kPowers[] = {Special::Area, Special::Line, Special::Cross};

// cellsClearedBy answers its cells in sorted order, while a snake lists them in the order they are
// drawn, so a chain has to be sorted before the two can be compared.
std::vector<Cell> sorted(std::vector<Cell> cells) {
    std::sort(cells.begin(), cells.end());
    return cells;
}

/// A plain level whose board has no chains but the cells given, of kChain.
std::unique_ptr<PlayFixture> boardWith(const std::vector<Cell>& chainCells, PlayStart start = {}) {
    // Fills in a plain level 1 only when the caller brought no level list, so a test can pass its
    // own start settings.
    if (!start.levels) start.levels = listOf(makeLevel(1));
    auto play = std::make_unique<PlayFixture>(start);
    // The board without chains comes first and the wanted cells are written over it. Starting
    // comes last, because a press made before play has started is ignored.
    play->arrangeNoChains();
    for (const Cell& cell : chainCells) play->arrange(cell, kChain);
    play->startPlaying();
    return play;
}

bool hasChild(const engine::GameObject& object, const std::string& name) {
    // Looks at direct children only, which is where a piece carries its marks and effects.
    return std::any_of(object.children().begin(), object.children().end(),
                       [&name](const engine::GameObject* child) { return child->name() == name; });
}

// Empty entries in the list are passed over, so this can be called while pieces are coming and
// going.
int piecesWithPower(const PlayFixture& play, Special power) {
    const auto listed = play.pieces();
    return static_cast<int>(std::count_if(listed.begin(), listed.end(), [power](const Piece* piece) {
        return piece != nullptr && piece->contents().special == power;
    }));
}

// The points and the power a chain of each length earns are the rules'
// (ChainRules); here the play scene pays them out, shows the bonus effect and
// marks the power piece.
struct ChainCase {
    int length;
    /// Bonus effect shown at the release; empty for none.
    std::string bonusEffect;
    /// Mark the new power piece carries; empty for none.
    std::string powerMark;
};

// Found by GoogleTest through the argument type; failure messages then name the chain length
// instead of printing raw bytes.
void PrintTo(const ChainCase& chain, std::ostream* out) { *out << "chain of " << chain.length; }

class ChainOfLength : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ChainOfLength, ClearsItsPiecesForTheirPointsWithTheBonusAndItsPowerPiece) {
    const ChainCase& c = GetParam();
    const model::ChainBonus earned = model::chainBonus(c.length);
    // The members' points are floored at 0 before the bonus is added, as the level starts from
    // score 0. A chain of 2 gives 2 * -5 = -10 and so 0; a chain of 6 gives 6 * 20 + 100 = 220. A
    // single piece is no chain and earns nothing.
    const int points = c.length >= 2 ? std::max(0, c.length * model::pointsPerMember(c.length)) + earned.points : 0;
    const std::vector<Cell> chain = PlayFixture::snake(c.length);
    auto play = boardWith(chain);

    const std::vector<Cell> cleared = play->cellsClearedBy([&] {
        play->drag(chain);
        // Looked up inside the action, directly after the release, because the effect is gone
        // again by the time the board has settled.
        engine::GameObject* bonus = c.bonusEffect.empty() ? nullptr : play->object(c.bonusEffect.c_str());
        EXPECT_EQ(bonus != nullptr, !c.bonusEffect.empty());
        // The other of the two bonus effects must not show: from 10 members on that is
        // bonus_great, below that bonus_excellent. For short chains without a bonus it is a second
        // check that nothing appears.
        EXPECT_EQ(play->object(c.length >= 10 ? "bonus_great" : "bonus_excellent"), nullptr);
    });

    EXPECT_EQ(cleared, c.length >= 2 ? sorted(chain) : std::vector<Cell>{});
    EXPECT_EQ(play->playState().levelInPlay.score().points(), points);
    EXPECT_EQ(play->app().audio().playCount("release"), c.length >= 2 ? 1 : 0);
    // Exactly one piece with the earned power and none with the other two. For a chain that earns
    // Plain all three counts must be 0.
    for (const Special power : kPowers)
        EXPECT_EQ(piecesWithPower(*play, power), power == earned.power ? 1 : 0) << "power " << static_cast<int>(power);
    // Ties the table of cases to the rules: if ChainRules changes the length at which a power is
    // earned, this fails and points at the table.
    EXPECT_EQ(earned.power != Special::Plain, !c.powerMark.empty());
    if (earned.power != Special::Plain) {
        const auto listed = play->pieces();
        const auto powerPiece = std::find_if(
            listed.begin(), listed.end(), [](const Piece* piece) { return model::isPower(piece->contents().special); });
        // Fatal, since the lines below dereference the iterator.
        ASSERT_NE(powerPiece, listed.end());
        EXPECT_TRUE(hasChild((*powerPiece)->gameObject(), c.powerMark));
        EXPECT_FALSE((*powerPiece)->isSelected);
    }
    if (!c.bonusEffect.empty()) {
        EXPECT_EQ(play->object(c.bonusEffect.c_str()), nullptr) << "bonus effect outlived 0.7 s";
    }
    for (const Piece* piece : play->pieces()) EXPECT_FALSE(piece->isSelected);
}

// The lengths sit on both sides of each step in the rules: 5 and 6 for the area power, 9 and 10
// for the line power, 14 and 15 for the cross power. Lengths 1, 2 and 3 cover no chain, a chain
// that costs points and the first that earns them.
INSTANTIATE_TEST_SUITE_P(
    PlayScene, ChainOfLength,
    ::testing::Values(ChainCase{1, "", ""}, ChainCase{2, "", ""}, ChainCase{3, "", ""}, ChainCase{5, "", ""},
                      ChainCase{6, "bonus_great", "power_area"}, ChainCase{9, "bonus_great", "power_area"},
                      ChainCase{10, "bonus_excellent", "power_line"}, ChainCase{14, "bonus_excellent", "power_line"},
                      ChainCase{15, "bonus_excellent", "power_cross"}),
    [](const ::testing::TestParamInfo<ChainCase>& param) { return "Length" + std::to_string(param.param.length); });

TEST(PlayScene, LongChainAddsItsBonusButMakesNoPowerPieceWhenNoPieceQualifies) {
    const std::vector<Cell> chain = PlayFixture::snake(6);
    auto play = std::make_unique<PlayFixture>(PlayStart{.levels = listOf(makeLevel(1))});
    play->arrangeNoChains();
    // All pieces are frozen first, then the six chain cells are written over as plain ones. The
    // only plain pieces are then the selected members, which may not receive the power.
    for (Piece* piece : play->pieces()) setSpecial(*piece, Special::Frozen);
    for (const Cell& cell : chain) play->arrange(cell, kChain);
    play->startPlaying();

    play->cellsClearedBy([&] { play->drag(chain); });
    // 6 * 20 for the members plus 100 for the bonus, which is paid although no power could be
    // placed.
    EXPECT_EQ(play->playState().levelInPlay.score().points(), 220);
    for (const Special power : kPowers) EXPECT_EQ(piecesWithPower(*play, power), 0);
}

struct FloorCase {
    int scoreBefore;
    int scoreAfter;
};

void PrintTo(const FloorCase& floor, std::ostream* out) { *out << "score " << floor.scoreBefore; }

class TwoPieceChain : public ::testing::TestWithParam<FloorCase> {};

TEST_P(TwoPieceChain, CostsFivePointsAPieceButNeverTakesTheScoreBelowZero) {
    const std::vector<Cell> chain{{3, 3}, {4, 4}};
    auto play = boardWith(chain);
    // Set after play has started and before the drag, so the chain is the only thing that changes
    // the score from here.
    play->playState().levelInPlay.restartScore(model::LevelScore(GetParam().scoreBefore));
    EXPECT_EQ(play->cellsClearedBy([&] { play->drag(chain); }), chain);
    EXPECT_EQ(play->playState().levelInPlay.score().points(), GetParam().scoreAfter);
}

// Two members cost 10 in total: 15 becomes 5, while 5 and 0 both end at 0.
INSTANTIATE_TEST_SUITE_P(PlayScene, TwoPieceChain,
                         ::testing::Values(FloorCase{15, 5}, FloorCase{5, 0}, FloorCase{0, 0}));

TEST(PlayScene, ClearedMemberShowsItsScoreEffectAndLeavesHalfASecondLater) {
    struct Case {
        int length;
        const char* effect;
    };
    // One length for each value a member can be worth here: -5, 10 and 20. The effect's name
    // follows the points per member, not the total.
    for (const Case c : {Case{2, "score_minus5"}, Case{3, "score_plus10"}, Case{6, "score_plus20"}}) {
        SCOPED_TRACE(c.length);
        const std::vector<Cell> chain = PlayFixture::snake(c.length);
        auto play = boardWith(chain);
        // A handle turns false once its object is destroyed, so the member can be followed without
        // a pointer that might dangle. It is taken before the drag, while the cell still names
        // this piece.
        const engine::ObjectHandle member = play->pieceAt(chain.front())->gameObject().handle();
        play->drag(chain);
        // The effects are looked for one frame after the release, when the member must still
        // exist. Half a second later its handle must be empty.
        play->app().step();
        ASSERT_TRUE(member);
        EXPECT_TRUE(hasChild(*member.get(), c.effect));
        EXPECT_TRUE(hasChild(*member.get(), "effect_star"));
        EXPECT_FALSE(hasChild(*member.get(), "select")) << "the selection look stays after the clear";
        play->app().stepSeconds(0.5f);
        EXPECT_FALSE(member);
    }
}

// One chain and what must come of it: how many members leave, how many lose their ice, and the
// score afterwards.
struct FrozenCase {
    const char* name;
    /// The special of each member of a chain up column 2 from the bottom.
    std::vector<Special> powers;
    int cleared;
    int thawed;
    int points;
};

void PrintTo(const FrozenCase& frozen, std::ostream* out) { *out << frozen.name; }

class ChainWithSpecialMembers : public ::testing::TestWithParam<FrozenCase> {};

TEST_P(ChainWithSpecialMembers, ThawsFrozenMembersAndClearsTheRestOnlyWhenItCounts) {
    const FrozenCase& c = GetParam();
    std::vector<Cell> chain;
    for (int i = 0; i < static_cast<int>(c.powers.size()); ++i) chain.push_back({2, i});
    auto play = std::make_unique<PlayFixture>(PlayStart{.levels = listOf(makeLevel(1))});
    play->arrangeNoChains();
    // Handles, because after the release the cells no longer tell where a member is: pieces fall
    // and refills take their places.
    std::vector<engine::ObjectHandle> members;
    for (std::size_t i = 0; i < chain.size(); ++i)
        members.push_back(play->arrange(chain[i], kChain, c.powers[i]).gameObject().handle());
    play->startPlaying();

    std::vector<Cell> cleared;
    // An ASSERT inside the lambda returns only from the lambda. This wrapper carries the failure
    // on, so the test stops instead of going on with members it could not find.
    ASSERT_NO_FATAL_FAILURE(cleared = play->cellsClearedBy([&] {
        play->drag(chain);
        play->app().step();
        for (std::size_t i = 0; i < members.size(); ++i)
            if (c.powers[i] == Special::Frozen && c.thawed > 0) {
                const Piece* piece = Piece::of(members[i]);
                ASSERT_NE(piece, nullptr);
                EXPECT_TRUE(hasChild(piece->gameObject(), "effect_thaw"));
                // The ice is switched off and not removed: findChild must still find it, but
                // inactive.
                EXPECT_FALSE(piece->gameObject().findChild("ice")->activeSelf());
            }
    }));

    // Gives the thaw effect time to run out, as the loop below expects it to be gone.
    play->app().stepSeconds(0.5f);
    EXPECT_EQ(static_cast<int>(cleared.size()), c.cleared);
    EXPECT_EQ(play->playState().levelInPlay.score().points(), c.points);
    // The release sound plays once for any chain of two or more, even when a special member keeps
    // the chain from clearing anything.
    EXPECT_EQ(play->app().audio().playCount("release"), 1);
    EXPECT_EQ(play->app().audio().playCount("thaw"), c.thawed);
    for (std::size_t i = 0; i < members.size(); ++i) {
        const Piece* piece = Piece::of(members[i]);
        // Plain members are gone only if the chain cleared something. In the cases of two members
        // the plain one stays as well, and falls through to the checks for pieces that remain.
        if (c.powers[i] == Special::Plain && c.cleared > 0) {
            EXPECT_EQ(piece, nullptr) << "member " << i << " stayed";
            continue;
        }
        ASSERT_NE(piece, nullptr) << "member " << i << " was cleared";
        EXPECT_FALSE(piece->isSelected);
        // After a thaw the special must be Plain. In a chain that did not count, each member keeps
        // what it had, so an area piece is still an area piece.
        EXPECT_EQ(piece->contents().special, c.thawed > 0 ? Special::Plain : c.powers[i]) << "member " << i;
        if (c.thawed > 0) {
            EXPECT_FALSE(hasChild(piece->gameObject(), "effect_thaw")) << "thaw effect outlived 0.5 s";
        }
    }
}

// In the last case the two plain members earn 10 each and the thawed one nothing, hence 20 and not
// 30. Three frozen members thaw together but earn 0. The chains of two would cost points, which a
// score of 0 cannot show.
INSTANTIATE_TEST_SUITE_P(
    PlayScene, ChainWithSpecialMembers,
    ::testing::Values(FrozenCase{"TwoWithOneFrozen", {Special::Plain, Special::Frozen}, 0, 0, 0},
                      FrozenCase{"TwoWithOnePower", {Special::Plain, Special::Area}, 0, 0, 0},
                      FrozenCase{"ThreeFrozen", {Special::Frozen, Special::Frozen, Special::Frozen}, 0, 3, 0},
                      FrozenCase{"ThreeWithOneFrozen", {Special::Plain, Special::Frozen, Special::Plain}, 2, 1, 20}),
    [](const ::testing::TestParamInfo<FrozenCase>& param) { return std::string(param.param.name); });

TEST(PlayScene, ADragWhileAPanelShowsReachesThePanelAndClearsNothing) {
    struct Case {
        const char* panel;
        bool byPauseButton;
    };
    for (const Case c : {Case{"PauseUI", true}, Case{"GameOverUI", false}, Case{"WinUI", false}}) {
        SCOPED_TRACE(c.panel);
        const std::vector<Cell> chain = PlayFixture::snake(3);
        auto play = boardWith(chain);
        engine::GameObject& panel = *play->object(c.panel);
        // The pause panel is opened through its button, as a player would do it. The other two are
        // switched on directly, without playing a level to its end.
        if (c.byPauseButton) {
            const engine::Vec2 button = play->object("pause")->worldPosition().xy();
            play->app().pressWorld(button);
            play->app().releaseWorld(button);
        } else {
            panel.setActive(true);
        }
        // The click on the button is handled in this frame; until then the panel is not yet
        // showing.
        play->app().step();
        ASSERT_TRUE(panel.activeSelf());

        EXPECT_EQ(play->cellsClearedBy([&] { play->drag(chain); }), std::vector<Cell>{});
        EXPECT_EQ(play->playState().levelInPlay.score().points(), 0);
        // Opening a chain plays link_1, so a count of 0 shows that the press never reached a
        // piece. The empty list of cleared cells alone would not tell that apart from a chain that
        // was opened and dropped.
        EXPECT_EQ(play->app().audio().playCount("link_1"), 0) << "no piece was touched";
        for (const Cell& cell : chain) EXPECT_FALSE(play->pieceAt(cell)->isSelected);

        panel.setActive(false);
        // Hiding the panel is not all that is needed after the pause button, as the flow has to
        // resume too. The same drag then works as a control: it proves that the panel was the
        // reason nothing happened before.
        play->playState().flow.apply(model::FlowEvent::Resume);
        EXPECT_EQ(play->cellsClearedBy([&] { play->drag(chain); }), chain) << "the same drag counts once it is gone";
    }
}

TEST(PlayScene, SlidingBackTakesOffTheLastMemberAndItsSegment) {
    const Cell a{1, 0}, b{1, 1}, c{1, 2};
    auto play = boardWith({a, b, c});
    play->press(a);
    play->moveTo(b);
    play->moveTo(c);
    ASSERT_EQ(play->playState().chain.size(), 3u);
    ASSERT_EQ(play->playState().segments.size(), 2u);
    // Kept before sliding back, so that the check below can see the segment object destroyed and
    // not merely dropped from the list.
    const engine::ObjectHandle segmentBC = play->playState().segments.back();

    // Moving onto the member before the last undoes the last step: c loses its selection, and the
    // chain keeps one segment fewer than it has members.
    play->moveTo(b);
    EXPECT_EQ(play->playState().chain.size(), 2u);
    EXPECT_EQ(play->playState().segments.size(), 1u);
    EXPECT_FALSE(play->pieceAt(c)->isSelected);
    EXPECT_FALSE(segmentBC);

    play->moveTo(a);
    EXPECT_EQ(play->playState().chain.size(), 1u);
    EXPECT_TRUE(play->playState().segments.empty());
    EXPECT_FALSE(play->pieceAt(b)->isSelected);

    // Only a is left, and a single piece is no chain, so the release clears nothing and costs
    // nothing.
    EXPECT_TRUE(play->cellsClearedBy([&] { play->release(a); }).empty());
    EXPECT_EQ(play->playState().levelInPlay.score().points(), 0);
}

TEST(PlayScene, MovingOntoAnOlderMemberOnlyMovesTheReferencePiece) {
    // Chain A B C D; D touches B, which is not the member before the last.
    const Cell a{2, 0}, b{2, 1}, c{3, 2}, d{3, 1};
    // Both cells touch B on {2, 1}. Only {2, 2} also touches the last member D on {3, 1}; {1, 2}
    // is two columns away from it.
    const Cell nearBoth{2, 2}, nearBOnly{1, 2};
    struct Case {
        const char* name;
        Cell next;
        std::size_t chainAfter;
        bool holdAfter;
    };
    for (const Case k : {Case{"a piece touching B and D joins", nearBoth, 5, true},
                         Case{"a piece touching B only ends the drag", nearBOnly, 4, false},
                         Case{"the member before the last steps back", c, 3, true}}) {
        SCOPED_TRACE(k.name);
        auto play = boardWith({a, b, c, d, nearBoth, nearBOnly});
        play->press(a);
        play->moveTo(b);
        play->moveTo(c);
        play->moveTo(d);
        play->moveTo(b);
        // B is an older member but not the one before the last, so the move neither adds B again
        // nor steps back.
        EXPECT_EQ(play->playState().chain.size(), 4u);
        EXPECT_EQ(play->playState().segments.size(), 3u);

        play->moveTo(k.next);
        const auto& touch = play->component<ChainInput>();
        EXPECT_EQ(touch.holding, k.holdAfter);
        // Joining and stepping back keep the press alive, with one segment fewer than members.
        // Otherwise the drag has ended by itself while the button is still down.
        if (k.holdAfter) {
            EXPECT_EQ(play->playState().chain.size(), k.chainAfter);
            EXPECT_EQ(play->playState().segments.size(), k.chainAfter - 1);
        } else {
            // The end of the drag is noted at the move, but the chain is resolved only in the next
            // frame.
            play->app().step();
            EXPECT_TRUE(play->playState().chain.empty()) << "the ended chain was not resolved in the next frame";
            play->waitUntilSettled();
            // The chain of A, B, C and D counts as if released: 4 * 10. The piece that ended the
            // drag is not part of it.
            EXPECT_EQ(play->playState().levelInPlay.score().points(), 40);
        }
    }
}

TEST(PlayScene, NonNeighbourEndsTheDragWhileAnotherKindNextToItIsIgnored) {
    // `other` is not handed to boardWith, so it keeps a different kind although it touches b.
    // `far` has the right kind but lies three cells above c.
    const Cell a{4, 0}, b{4, 1}, other{5, 1}, c{4, 2}, far{4, 5};
    auto play = boardWith({a, b, c, far});
    play->press(a);
    play->moveTo(b);
    play->moveTo(other);
    EXPECT_EQ(play->playState().chain.size(), 2u);
    play->moveTo(c);
    EXPECT_EQ(play->playState().chain.size(), 3u);

    play->moveTo(far);
    // False at once, without a release. The chain itself is still there until the step below.
    EXPECT_FALSE(play->component<ChainInput>().holding);
    play->app().step();
    EXPECT_TRUE(play->playState().chain.empty());
    EXPECT_TRUE(play->playState().segments.empty());
    // The rest of the press does nothing, even over the next member.
    play->moveTo({4, 4});
    EXPECT_TRUE(play->playState().chain.empty());
    play->release({4, 4});
    play->waitUntilSettled();
    // Three members at 10 each: a, b and c count, while neither the ignored piece nor the one too
    // far away adds anything.
    EXPECT_EQ(play->playState().levelInPlay.score().points(), 30);
}

TEST(PlayScene, SegmentsJoinTheMembersAtTheirAnglesAndTheDragSoundFollowsEachStep) {
    const std::vector<Cell> chain{{0, 0}, {0, 1}, {1, 2}, {2, 2}, {3, 1}};
    // One angle for each pair of neighbours in the chain: straight up is 0, up and to the right
    // -45, to the right 90, down and to the right 45.
    const std::vector<float> angles{0.0f, -45.0f, 90.0f, 45.0f};
    auto play = boardWith(chain);
    play->press(chain[0]);
    for (std::size_t i = 1; i < chain.size(); ++i) play->moveTo(chain[i]);

    ASSERT_EQ(play->playState().segments.size(), angles.size());
    // Copied, because the play state empties its own list when the chain is resolved, and the test
    // still has to ask whether the objects are gone.
    std::vector<engine::ObjectHandle> segments = play->playState().segments;
    for (std::size_t k = 0; k < angles.size(); ++k) {
        const engine::GameObject* segment = segments[k].get();
        ASSERT_NE(segment, nullptr);
        EXPECT_EQ(segment->name(), "chain_segment");
        EXPECT_FLOAT_EQ(segment->worldRotation(), angles[k]) << "segment " << k;
        const engine::Vec2 from = play->restingWorld(chain[k]);
        const engine::Vec2 to = play->restingWorld(chain[k + 1]);
        // Each segment is centred between its two members. The tolerance is tight in x and a
        // quarter of a row step in y.
        EXPECT_NEAR(segment->worldPosition().x, (from.x + to.x) * 0.5f, 0.01f);
        EXPECT_NEAR(segment->worldPosition().y, (from.y + to.y) * 0.5f, PlayFixture::kRowStep * 0.25f);
    }
    // Once when the chain opens, then once in the frame after each accepted step.
    EXPECT_EQ(play->app().audio().playCount("link_1"), static_cast<int>(chain.size()) - 1);

    play->release(chain.back());
    play->app().step();
    for (const engine::ObjectHandle& segment : segments) EXPECT_FALSE(segment);
    EXPECT_TRUE(play->playState().segments.empty());
}

TEST(PlayScene, PressOffTheBoardOpensTheChainOnTheFirstPieceItSlidesOnto) {
    const Cell a{3, 8}, b{3, 7}, c{2, 6};
    auto play = boardWith({a, b, c});
    // Height 8 is the top row, so a point 0.6 above it lies off the board and the press hits no
    // piece.
    const engine::Vec2 aboveTheBoard = play->restingWorld(a) + engine::Vec2{0.0f, 0.6f};
    play->dragWorld({aboveTheBoard, PlayFixture::worldOf(*play->pieceAt(a)), PlayFixture::worldOf(*play->pieceAt(b)),
                     PlayFixture::worldOf(*play->pieceAt(c))});
    play->waitUntilSettled();
    // Three members at 10 each: the chain opened on a, and the starting point outside adds
    // nothing.
    EXPECT_EQ(play->playState().levelInPlay.score().points(), 30);
}

TEST(PlayScene, PressAndReleaseInOneFrameOpenNoChain) {
    const Cell a{3, 3};
    auto play = boardWith({a, {3, 4}});
    const engine::Vec2 at = PlayFixture::worldOf(*play->pieceAt(a));
    // Press and release are both sent before the single step, so one frame sees the two together.
    play->app().pressWorld(at);
    play->app().releaseWorld(at);
    play->app().step();
    EXPECT_TRUE(play->playState().chain.empty());
    EXPECT_FALSE(play->pieceAt(a)->isSelected);
    EXPECT_FALSE(play->component<ChainInput>().holding);
}

TEST(PlayScene, PressDuringTheStartDelayIsIgnoredEvenWhenHeldPastIt) {
    const Cell a{3, 3}, b{3, 4}, c{3, 5};
    // Built by hand and not with boardWith, which would start play and so skip the delay this test
    // is about.
    auto play = std::make_unique<PlayFixture>(PlayStart{.levels = listOf(makeLevel(1))});
    play->arrangeNoChains();
    for (const Cell cell : {a, b, c}) play->arrange(cell, kChain);
    play->app().stepSeconds(2.0f);
    play->app().pressWorld(play->restingWorld(a));
    // The button remains down while the delay runs out. Holding it must not turn into a fresh
    // press when play begins.
    play->waitForStart();
    play->waitUntilSettled();
    play->moveTo(a);
    play->moveTo(b);
    play->moveTo(c);
    EXPECT_TRUE(play->playState().chain.empty());
    // The old press has to end first, as only a new one can open a chain. The drag that follows is
    // the control: the same cells now earn 3 * 10.
    play->release(c);
    EXPECT_EQ(play->playState().levelInPlay.score().points(), 0);

    play->cellsClearedBy([&] { play->drag({a, b, c}); });
    EXPECT_EQ(play->playState().levelInPlay.score().points(), 30);
}

}  // namespace
}  // namespace orchard::game::test
