// The chain bonus (release sound, bonus effect, points, new power piece) and
// the score effect of a cleared piece.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "../PieceWrites.h"
#include "CoreTestSupport.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/board/PiecePoints.h"
#include "game/core/LevelSetup.h"
#include "game/core/ScoreEffects.h"

namespace orchard::game::test {
namespace {

using model::Special;

// Calls releaseBonus directly on an app without a scene, so the pieces on the board are exactly
// those a test makes. The chain length is passed as a number; the selected pieces only stand for
// the released chain.
class ChainBonus : public CoreTest {
protected:
    ChainBonus() {
        startApp();
        gameSession().sound = true;
        // Index 0 is the effect for chains of 6 to 9 and index 1 the one for 10 and more.
        bonusEffects = {makeTemplate("bonus6").handle(), makeTemplate("bonus10").handle()};
        // Only the middle slot holds a template, so a release sound can only come from index 1.
        sounds = {engine::ObjectHandle{}, makeTemplate("releaseSound").handle(), engine::ObjectHandle{}};
    }

    /// `n` selected pieces standing for the chain just released.
    void releasedChain(int n) {
        // Fills rows of seven from row 0. Even 30 pieces end in row 4, at column 1, which keeps
        // the cells from row 5 up free for the extra pieces.
        for (int i = 0; i < n; ++i)
            pieceOf(makePiece({static_cast<float>(i % 7), static_cast<float>(i / 7)})).isSelected = true;
    }

    std::array<engine::ObjectHandle, 2> bonusEffects;
    std::array<engine::ObjectHandle, 3> sounds;
};

// One row of the table: a chain length, the number of new objects expected from it, the points
// added and the special given to the candidate.
struct BonusCase {
    int length;
    int releaseSounds;
    int smallBonusEffects;
    int bigBonusEffects;
    int points;
    model::Special newPower;
};

// The lengths sit on both sides of each step: 2 brings the sound, 6 the small effect, 100 points
// and Area, 10 the big effect, 200 points and Line. At 15 only the power changes, to Cross.
TEST_F(ChainBonus, BonusFollowsTheChainLength) {
    for (const BonusCase& c :
         {BonusCase{0, 0, 0, 0, 0, Special::Plain}, BonusCase{1, 0, 0, 0, 0, Special::Plain},
          BonusCase{2, 1, 0, 0, 0, Special::Plain}, BonusCase{5, 1, 0, 0, 0, Special::Plain},
          BonusCase{6, 1, 1, 0, 100, Special::Area}, BonusCase{9, 1, 1, 0, 100, Special::Area},
          BonusCase{10, 1, 0, 1, 200, Special::Line}, BonusCase{14, 1, 0, 1, 200, Special::Line},
          BonusCase{15, 1, 0, 1, 200, Special::Cross}, BonusCase{30, 1, 0, 1, 200, Special::Cross}}) {
        SCOPED_TRACE("chain of " + std::to_string(c.length));
        // Both the list and the board model are emptied, or pieces of the last case would still
        // count as candidates. Their objects stay in the world.
        playState().pieces.clear();
        playState().levelInPlay.clearBoard();
        // Starting from 40 shows that the bonus is added to the score: a chain of 10 must give
        // 240.
        playState().levelInPlay.restartScore(model::LevelScore(40));
        releasedChain(c.length);
        pieceOf(makePiece({6.0f, 5.0f}, 1, Special::Frozen));
        pieceOf(makePiece({6.0f, 6.0f}, 1, Special::Line));
        markClearing(pieceOf(makePiece({6.0f, 7.0f})));
        // The other pieces are each ruled out by one thing: selected, frozen, already a power, or
        // clearing. This plain one is left, so the random draw has a single possible result.
        Piece& onlyCandidate = pieceOf(makePiece({6.0f, 8.0f}));
        // No frame runs between the cases, so sounds and effects of earlier ones are still alive.
        // Only the difference counts.
        const int releaseBefore = countNamed("releaseSound");
        const int smallBefore = countNamed("bonus6");
        const int bigBefore = countNamed("bonus10");

        ScoreEffects::releaseBonus(gameSession(), app().engine().random(), bonusEffects, c.length, sounds);

        EXPECT_EQ(countNamed("releaseSound") - releaseBefore, c.releaseSounds);
        EXPECT_EQ(countNamed("bonus6") - smallBefore, c.smallBonusEffects);
        EXPECT_EQ(countNamed("bonus10") - bigBefore, c.bigBonusEffects);
        EXPECT_EQ(playState().levelInPlay.score().points(), 40 + c.points);
        EXPECT_EQ(onlyCandidate.contents().special, c.newPower);
        for (const engine::ObjectHandle& handle : playState().pieces) {
            const Piece* piece = Piece::of(handle);
            // The Line piece made above is a power from the start, so it is accepted here as long
            // as it remains Line.
            if (piece != &onlyCandidate && model::isPower(piece->contents().special)) {
                EXPECT_EQ(piece->contents().special, Special::Line) << "only the plain unselected piece may change";
            }
        }
    }
}

TEST_F(ChainBonus, NoPieceIsConvertedWhenNoneQualifies) {
    releasedChain(15);
    makePiece({6.0f, 0.0f}, 1, Special::Frozen);
    markClearing(pieceOf(makePiece({6.0f, 1.0f})));

    ScoreEffects::releaseBonus(gameSession(), app().engine().random(), bonusEffects, 15, sounds);

    // The points do not depend on finding a piece to convert.
    EXPECT_EQ(playState().levelInPlay.score().points(), 200);
    for (const engine::ObjectHandle& handle : playState().pieces)
        EXPECT_FALSE(model::isPower(Piece::of(handle)->contents().special));
}

TEST_F(ChainBonus, TheNewPowerPieceIsDrawnAmongAllQualifyingPieces) {
    releasedChain(6);
    std::vector<Piece*> candidates;
    for (int i = 0; i < 4; ++i) candidates.push_back(&pieceOf(makePiece({6.0f, static_cast<float>(i)})));

    std::set<Piece*> chosen;
    // With an even draw among four, the chance that a given piece is missed 100 times is 0.75 to
    // the power 100, about 3e-13.
    for (int round = 0; round < 100; ++round) {
        ScoreEffects::releaseBonus(gameSession(), app().engine().random(), bonusEffects, 6, sounds);
        for (Piece* candidate : candidates) {
            if (candidate->contents().special == Special::Area) chosen.insert(candidate);
            // Puts the chosen piece back in the draw. Without this the candidates would run out
            // one by one, and even a draw that took the first each time would reach all four.
            setSpecial(*candidate, Special::Plain);
        }
    }
    EXPECT_EQ(chosen.size(), candidates.size());
}

TEST_F(ChainBonus, WithSoundOffThereIsNoReleaseSoundAndTheSameBonus) {
    gameSession().sound = false;
    releasedChain(6);

    ScoreEffects::releaseBonus(gameSession(), app().engine().random(), bonusEffects, 6, sounds);

    EXPECT_EQ(countNamed("releaseSound"), 0);
    EXPECT_EQ(countNamed("bonus6"), 1);
    EXPECT_EQ(playState().levelInPlay.score().points(), 100);
}

TEST_F(ChainBonus, MissingTemplatesShowNothingButKeepThePoints) {
    releasedChain(10);
    makePiece({6.0f, 2.0f});

    // The empty braces give arrays of empty handles, so neither a sound nor an effect has a
    // template to copy.
    ScoreEffects::releaseBonus(gameSession(), app().engine().random(), {}, 10, {});

    EXPECT_EQ(playState().levelInPlay.score().points(), 200);
    // The piece made last is at the back of the list and is the only unselected one, so the
    // conversion for a length of 10 must land on it.
    EXPECT_EQ(Piece::of(playState().pieces.back())->contents().special, Special::Line);
}

TEST_F(ChainBonus, SoundsGoAfterOnePointTwoSecondsAndEffectsAfterPointSeven) {
    ScoreEffects::releaseBonus(gameSession(), app().engine().random(), bonusEffects, 6, sounds);
    // Checks at 0.6 s and 0.75 s enclose the effect's 0.7 s; those at 0.75 s and 1.25 s enclose
    // the sound's 1.2 s. The board is empty here, which the bonus must also cope with.
    app().stepSeconds(0.6f);
    EXPECT_EQ(countNamed("bonus6"), 1);
    app().stepSeconds(0.15f);
    EXPECT_EQ(countNamed("bonus6"), 0);
    EXPECT_EQ(countNamed("releaseSound"), 1);
    app().stepSeconds(0.5f);
    EXPECT_EQ(countNamed("releaseSound"), 0);
}

// Builds one piece with a sprite and three children, and calls showPiecePoints on it. The effect
// templates stand away from the piece, so a copy's world position tells which of the two it
// follows.
class ScoreEffect : public CoreTest {
protected:
    ScoreEffect() {
        startApp();
        // The order matters, as the list is handed over without names: loss first, then 10, then
        // 20.
        for (const char* name : {"minus5", "plus10", "plus20"}) {
            engine::GameObject& effect = makeTemplate(name);
            effect.setLocalPosition({0.5f, 0.25f, -0.1f});
            effects.push_back(effect.handle());
        }
        star = makeTemplate("star").handle();
        piece = &world().createObject("fruit");
        piece->setLocalPosition({1.0f, 2.0f, -1.0f});
        piece->addComponent<engine::SpriteRenderer>();
        // Creation order makes "third" the third child, the one showPiecePoints removes.
        for (const char* name : {"first", "second", "third"}) world().createObject(name, piece);
    }

    /// The child of the piece named `name`, or nullptr.
    engine::GameObject* childNamed(const std::string& name) const { return piece->findChild(name); }

    std::vector<engine::ObjectHandle> effects;
    engine::ObjectHandle star;
    engine::GameObject* piece = nullptr;
};

TEST_F(ScoreEffect, PointsChooseTheEffectAttachedWhereTheTemplateStands) {
    struct Case {
        int points;
        const char* effect;
    };
    // Zero points share the effect of a loss.
    for (const Case& c : {Case{20, "plus20"}, Case{10, "plus10"}, Case{-5, "minus5"}, Case{0, "minus5"}}) {
        SCOPED_TRACE(c.points);
        showPiecePoints(c.points, *piece, effects, star);
        const engine::GameObject* shown = childNamed(c.effect);
        ASSERT_NE(shown, nullptr);
        EXPECT_FLOAT_EQ(shown->worldPosition().x, 0.5f);
        EXPECT_FLOAT_EQ(shown->worldPosition().y, 0.25f);
        // The copy hangs under a piece at z = -1, so its world z comes from a sum such as -1 +
        // 0.9, and float rounding has to be allowed for.
        EXPECT_NEAR(shown->worldPosition().z, -0.1f, 1e-6f);
        // Both -5 and 0 show "minus5". Without removing the copy and running a frame, the last
        // case could find the one left by the case before.
        world().destroy(*piece->findChild(c.effect));
        app().step();
    }
}

TEST_F(ScoreEffect, HidesThePieceDropsItsThirdChildAndAddsTheStarOnThePiece) {
    showPiecePoints(10, *piece, effects, star);

    EXPECT_FALSE(piece->getComponent<engine::SpriteRenderer>()->enabled());
    // A destroyed child can still be found until a frame has run, so the test looks for the
    // request and not for a missing child.
    EXPECT_TRUE(childNamed("third")->destroyRequested());
    EXPECT_FALSE(childNamed("second")->destroyRequested());
    const engine::GameObject* starCopy = childNamed("star");
    ASSERT_NE(starCopy, nullptr);
    // The star template was given no position, and its copy stands at the piece's own x and y.
    EXPECT_FLOAT_EQ(starCopy->worldPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(starCopy->worldPosition().y, 2.0f);
}

TEST_F(ScoreEffect, APieceWithoutThirdChildOrTemplatesStillGetsWhatExists) {
    world().destroy(*childNamed("third"));
    // Runs a frame so that the child is really gone and the piece enters the call with two
    // children.
    app().step();

    showPiecePoints(20, *piece, {}, engine::ObjectHandle{});

    EXPECT_FALSE(piece->getComponent<engine::SpriteRenderer>()->enabled());
    // Still "first" and "second": no effect or star was added, and with no third child nothing
    // else was removed in its place.
    EXPECT_EQ(piece->childCount(), 2u);
}

}  // namespace
}  // namespace orchard::game::test
