// The chain operations of the play state: membership by grid
// cell and what a released chain does to its members.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "../PieceWrites.h"
#include "CoreTestSupport.h"
#include "engine/World.h"
#include "game/board/Piece.h"
#include "game/core/LevelSetup.h"
#include "game/model/Chain.h"
#include "game/model/ChainRules.h"

namespace orchard::game::test {
namespace {

// Builds chains directly in the play state, without touch input, and checks what resolving them
// does to the pieces, the score, the thaw sounds and the segments. chainOf() makes the selected
// members, and resolveReleasedChain() empties the chain and marks or thaws them. The table test
// takes its expected values from the model's own rules, so it checks that the answer is applied,
// not what the answer is. Marks are visible at once, but points reach the score only when the app
// steps.
class ChainResolution : public CoreTest {
protected:
    ChainResolution() { startApp(); }

    /// Pieces of the given specials in one column, all selected and in the chain.
    std::vector<engine::GameObject*> chainOf(const std::vector<model::Special>& powers) {
        // Pieces stand in column 0 at heights 0, 1, 2 and so on, all of kind 1, and the result
        // keeps the chain's order, so index i means the same member in both. Members are appended:
        // a chain not yet resolved would grow.
        std::vector<engine::GameObject*> members;
        for (std::size_t i = 0; i < powers.size(); ++i) {
            engine::GameObject& piece = makePiece({0.0f, static_cast<float>(i)}, 1, powers[i]);
            pieceOf(piece).isSelected = true;
            playState().chain.push_back(piece.handle());
            members.push_back(&piece);
        }
        return members;
    }
};

/// No member of the play state's chain stands on the cell of `piece`: the rules'
/// membership, read through the pieces' own cells as touch input reads it.
bool outsideChain(const PlayState& play, const engine::GameObject& piece) {
    // `piece` must be alive, as its cell is read without a check. The chain's own handles may be
    // empty, which is why Piece::cellOf is passed along to be asked for each of them.
    return model::isFree<engine::ObjectHandle>(play.chain, *Piece::cellOf(piece.handle()), Piece::cellOf);
}

TEST_F(ChainResolution, MembershipIsByTheCellAPieceStandsOn) {
    const engine::GameObject& member = makePiece({2.0f, 3.0f});
    // The empty handle stands for a member that is gone; it must neither match a cell nor upset
    // the search.
    playState().chain = {member.handle(), engine::ObjectHandle{}};

    struct Case {
        engine::Vec2 cell;
        bool free;
    };
    // A piece a little off its cell (3.001, on its way down) stands on that cell.
    for (const Case& c : {Case{{2.0f, 3.0f}, false}, Case{{2.0f, 3.000001f}, false}, Case{{2.0f, 3.001f}, false},
                          Case{{2.0f, 3.6f}, true}, Case{{3.0f, 3.0f}, true}, Case{{2.0f, 2.0f}, true}}) {
        SCOPED_TRACE(std::to_string(c.cell.x) + ", " + std::to_string(c.cell.y));
        // Pieces from earlier rounds stay in the world, some on the same cell. They do not matter,
        // because just the chain's members are compared.
        const engine::GameObject& other = makePiece(c.cell);
        EXPECT_EQ(outsideChain(playState(), other), c.free);
    }
    // Touch input can therefore tell a piece that is already in the chain by the same question it
    // asks of a new one.
    EXPECT_FALSE(outsideChain(playState(), member)) << "the member itself is in the chain";
}

TEST_F(ChainResolution, EveryPieceIsOutsideAnEmptyChain) {
    EXPECT_TRUE(outsideChain(playState(), makePiece({0.0f, 0.0f})));
}

struct ResolutionCase {
    std::string name;
    std::vector<model::Special> powers;
};

// GoogleTest calls this to show the parameter, so a failure names the case and does not dump its
// bytes.
void PrintTo(const ResolutionCase& c, std::ostream* out) { *out << c.name; }

class ChainResolutionTable : public ChainResolution, public ::testing::WithParamInterface<ResolutionCase> {};

TEST_P(ChainResolutionTable, ReleasedChainThawsOrMarksItsMembersAsTheRulesSay) {
    const ResolutionCase& c = GetParam();
    const std::vector<engine::GameObject*> members = chainOf(c.powers);
    std::vector<std::optional<model::Cell>> cells;
    // Contents have to be taken before the chain is resolved: a thawed member reads as Plain
    // afterwards, and the rules would then be asked about a different chain.
    for (engine::GameObject* member : members) cells.push_back(pieceOf(*member).contents());
    const model::Resolution rules = model::resolveChain(cells);

    LevelSetup::resolveReleasedChain(gameSession(), engine::ObjectHandle{});

    EXPECT_TRUE(playState().chain.empty());
    for (std::size_t i = 0; i < members.size(); ++i) {
        SCOPED_TRACE("member " + std::to_string(i));
        const Piece& piece = pieceOf(*members[i]);
        // The fates are in chain order, so fates[i] belongs to members[i].
        switch (rules.fates[i]) {
        case model::MemberFate::Cleared:
            EXPECT_TRUE(piece.toClear());
            EXPECT_EQ(piece.points, rules.pointsPerMember);
            // A cleared member stays selected unless the rules say to unselect the whole chain,
            // whereas thawed and kept members lose their selection in either case.
            EXPECT_EQ(piece.isSelected, !rules.unselectAll);
            break;
        case model::MemberFate::Thawed:
            EXPECT_FALSE(piece.toClear());
            EXPECT_TRUE(piece.thawRequested);
            EXPECT_EQ(piece.contents().special, model::Special::Plain);
            EXPECT_FALSE(piece.isSelected);
            // 10 is also what a kept member carries below, so it shows the chain's value was not
            // written to this piece.
            EXPECT_EQ(piece.points, 10) << "a thawed member scores nothing now";
            break;
        case model::MemberFate::Kept:
            EXPECT_FALSE(piece.toClear());
            EXPECT_FALSE(piece.thawRequested);
            // A kept member has to come out with the special it went in with, for example a frozen
            // one still frozen.
            EXPECT_EQ(piece.contents().special, c.powers[i]);
            EXPECT_FALSE(piece.isSelected);
            EXPECT_EQ(piece.points, 10);
            break;
        }
    }
}

constexpr model::Special kPlain = model::Special::Plain;
constexpr model::Special kFrozen = model::Special::Frozen;
constexpr model::Special kArea = model::Special::Area;
constexpr model::Special kLine = model::Special::Line;
// What a chain of each length and make-up is worth, and what becomes of each
// member, is the rules' table (ChainRules, ResolveChain); here the play state
// applies the rules' answer to its pieces, for one chain of each sort.
INSTANTIATE_TEST_SUITE_P(
    Chains, ChainResolutionTable,
    ::testing::Values(ResolutionCase{"OnePlainPiece", {kPlain}}, ResolutionCase{"TwoPlainPieces", {kPlain, kPlain}},
                      ResolutionCase{"TwoWithAFrozenMember", {kPlain, kFrozen}},
                      ResolutionCase{"TwoWithAPowerMember", {kPlain, kLine}},
                      ResolutionCase{"ThreeWithOneFrozen", {kPlain, kFrozen, kPlain}},
                      ResolutionCase{"ThreeWithAPowerMember", {kArea, kPlain, kPlain}},
                      ResolutionCase{"SixPlainPieces", {kPlain, kPlain, kPlain, kPlain, kPlain, kPlain}}),
    [](const ::testing::TestParamInfo<ResolutionCase>& param) { return param.param.name; });

TEST_F(ChainResolution, AMemberThatNoLongerExistsStillCountsTowardsTheLength) {
    const std::vector<engine::GameObject*> members = chainOf({kPlain, kPlain});
    // Two living members and an empty handle make a length of three, so the living ones get 10
    // points each. Counted as two, they would get the penalty for a short chain.
    playState().chain.push_back(engine::ObjectHandle{});

    LevelSetup::resolveReleasedChain(gameSession(), engine::ObjectHandle{});

    for (engine::GameObject* member : members) {
        EXPECT_TRUE(pieceOf(*member).toClear());
        EXPECT_EQ(pieceOf(*member).points, 10);
    }
}

TEST_F(ChainResolution, AMemberAlreadyBeingClearedCountsTowardsTheLengthButScoresOnce) {
    engine::GameObject& clearing = makePiece({0.0f, 0.0f});
    app().step();
    // Clears the piece outside any chain, so that its 10 points are already in the score when it
    // later becomes a member.
    markClearing(pieceOf(clearing));
    app().step();
    ASSERT_EQ(playState().levelInPlay.score().points(), 10) << "its own points are in";

    engine::GameObject& second = makePiece({0.0f, 1.0f});
    engine::GameObject& third = makePiece({0.0f, 2.0f});
    app().step();
    // The piece being cleared goes in first; with the two new ones the chain has three members.
    for (engine::GameObject* member : {&clearing, &second, &third}) {
        pieceOf(*member).isSelected = true;
        playState().chain.push_back(member->handle());
    }

    LevelSetup::resolveReleasedChain(gameSession(), engine::ObjectHandle{});
    for (engine::GameObject* member : {&clearing, &second, &third}) {
        EXPECT_TRUE(pieceOf(*member).toClear());
        EXPECT_EQ(pieceOf(*member).points, 10) << "a chain of three, not of two";
    }

    app().step();
    // 10 from before plus 10 for each of the two new pieces. Scoring the first piece again would
    // give 40.
    EXPECT_EQ(playState().levelInPlay.score().points(), 30) << "the piece already being cleared adds nothing again";
}

TEST_F(ChainResolution, EachThawedMemberMakesOneThawSoundWhileSoundIsOn) {
    const engine::GameObject& thawSound = makeTemplate("thawSound");
    for (const bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "sound on" : "sound off");
        gameSession().sound = sound;
        // Only the difference is checked, because the two sounds of the first round are still
        // there in the second: no frame passes in between.
        const int before = countNamed("thawSound");
        // Two of the three members are frozen, so two sounds are due, one for each thaw and not
        // one for the chain.
        chainOf({kFrozen, kPlain, kFrozen});
        LevelSetup::resolveReleasedChain(gameSession(), thawSound.handle());
        EXPECT_EQ(countNamed("thawSound") - before, sound ? 2 : 0);
    }
}

// The sound is optional: with an empty handle and sound switched on, thawing and clearing must
// still run through to the last member.
TEST_F(ChainResolution, AMissingThawSoundStillThawsEveryFrozenMember) {
    gameSession().sound = true;
    const std::vector<engine::GameObject*> members = chainOf({kFrozen, kFrozen, kPlain});

    LevelSetup::resolveReleasedChain(gameSession(), engine::ObjectHandle{});

    EXPECT_TRUE(pieceOf(*members[0]).thawRequested);
    EXPECT_TRUE(pieceOf(*members[1]).thawRequested);
    EXPECT_TRUE(pieceOf(*members[2]).toClear());
}

TEST_F(ChainResolution, ThawSoundsAreRemovedAfterOnePointTwoSeconds) {
    gameSession().sound = true;
    const engine::GameObject& thawSound = makeTemplate("thawSound");
    chainOf({kFrozen, kPlain, kPlain});
    LevelSetup::resolveReleasedChain(gameSession(), thawSound.handle());
    ASSERT_EQ(countNamed("thawSound"), 1);

    // The two steps stand on either side of the limit: 1.1 seconds is before it, 1.3 in total is
    // past it.
    app().stepSeconds(1.1f);
    EXPECT_EQ(countNamed("thawSound"), 1);
    app().stepSeconds(0.2f);
    EXPECT_EQ(countNamed("thawSound"), 0);
}

TEST_F(ChainResolution, DestroyLinesRemovesEverySegmentAndEmptiesTheList) {
    engine::GameObject& first = world().createObject("segment");
    engine::GameObject& second = world().createObject("segment");
    // The empty handle sits in the middle on purpose: a segment that is already gone must not keep
    // the one after it from being removed.
    playState().segments = {first.handle(), engine::ObjectHandle{}, second.handle()};

    LevelSetup::clearSegments(playState());

    EXPECT_TRUE(playState().segments.empty());
    // No frame has passed since the call, so both objects still exist and the request to destroy
    // them can be read through the references.
    EXPECT_TRUE(first.destroyRequested());
    EXPECT_TRUE(second.destroyRequested());
}

}  // namespace
}  // namespace orchard::game::test
