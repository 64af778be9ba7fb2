/*
 * Checks what a piece shows while selected, frozen or powered, and what it scores, plays and
 * leaves behind when cleared. A case starts the fixture board, changes a piece directly through
 * its fields, setSpecial() or markClearing(), and then steps the app so that the piece reacts in
 * its own frame. Results are read from sprites and children, from the session's score and piece
 * list, and from the audio play counts. Each startBoard() makes a new world, so pieces are looked
 * up again after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../PieceWrites.h"
#include "BoardTestSupport.h"
#include "engine/AudioSource.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/board/Spawner.h"
#include "game/core/LevelSetup.h"

namespace orchard::game::test {
namespace {

using PieceClearing = BoardTest;
using PieceLook = BoardTest;
using PieceSound = BoardTest;

// The piece must have a sprite renderer of its own.
bool ownSpriteShown(const Piece& piece) { return piece.gameObject().getComponent<engine::SpriteRenderer>()->enabled(); }

// A missing child counts as not shown, which lets the same check serve after clearing has removed
// "select".
bool childShown(const Piece& piece, const char* name) {
    const engine::GameObject* child = piece.gameObject().findChild(name);
    return child != nullptr && child->activeSelf();
}

/// Children of the piece whose sprite is `sprite`.
std::vector<engine::GameObject*> childrenShowing(const Piece& piece, const std::string& sprite) {
    // Only direct children are searched, whether active or not, so an empty result means that the
    // child is gone and not merely hidden.
    std::vector<engine::GameObject*> found;
    for (engine::GameObject* child : piece.gameObject().children())
        if (spriteOf(*child) == sprite) found.push_back(child);
    return found;
}

// A piece leaves the play state's list before its object is destroyed, so this tells whether it is
// still on the grid, not whether it still exists.
bool listed(const Piece& piece) {
    const auto& board = session(piece.engine()).play.pieces;
    return std::find(board.begin(), board.end(), piece.gameObject().handle()) != board.end();
}

TEST_F(PieceClearing, AddsItsPointsAndNeverLeavesTheScoreBelowZero) {
    struct Case {
        int scoreBefore;
        std::vector<int> cleared;
        int scoreAfter;
    };
    // The score stops at zero: 3 - 5 gives 0, and 5 - 5 - 5 gives 0 as well. Where there is enough
    // to take from, the full amount goes, as in 30 - 5 - 5 = 20.
    const Case cases[] = {
        {3, {-5}, 0}, {20, {-5}, 15}, {5, {-5, -5}, 0}, {30, {-5, -5}, 20}, {0, {10, 10, 10}, 30}, {7, {20}, 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "score " << c.scoreBefore << ", " << c.cleared.size() << " cleared");
        startBoard();
        playState().levelInPlay.restartScore(model::LevelScore(c.scoreBefore));
        for (std::size_t k = 0; k < c.cleared.size(); ++k) {
            // The pieces come from neighbouring columns of the bottom row and are all marked
            // before the one step below, so their points are added in the same frame.
            Piece& piece = pieceAt(static_cast<int>(k), 0);
            piece.points = c.cleared[k];
            markClearing(piece);
        }
        app().step();
        EXPECT_EQ(playState().levelInPlay.score().points(), c.scoreAfter);
    }
}

TEST_F(PieceClearing, ShowsItsScoreEffectThenLeavesTheGridAndTheScene) {
    startBoard();
    ASSERT_TRUE(settle());
    Piece& piece = pieceAt(4, 3);
    // The handle turns false once the object is destroyed, so it can still be tested when `piece`
    // may no longer be used.
    const engine::ObjectHandle handle = piece.gameObject().handle();
    std::vector<engine::ObjectHandle> above;
    // These are the five pieces at heights 4 to 8, kept as handles so that each can be found again
    // after the column has moved down.
    for (int height = 4; height < 9; ++height) above.push_back(pieceAt(4, height).gameObject().handle());
    markClearing(piece);

    // The first frame after marking does the visible work and adds the points, but the piece keeps
    // its place in the list for now.
    app().step();
    EXPECT_TRUE(piece.clearStepsRun);
    EXPECT_TRUE(piece.spriteHidden);
    EXPECT_FALSE(ownSpriteShown(piece));
    EXPECT_EQ(piece.gameObject().findChild("select"), nullptr) << "the third child goes at once";
    EXPECT_EQ(childrenShowing(piece, "score_plus10").size(), 1u);
    EXPECT_EQ(childrenShowing(piece, "effect_star").size(), 1u);
    EXPECT_EQ(playState().levelInPlay.score().points(), 10);
    EXPECT_TRUE(listed(piece));

    // Five frames after marking, the piece must still hold its cell; it then has four more frames
    // in which to leave it.
    app().step(4);
    EXPECT_TRUE(listed(piece)) << "still on the grid before 0.1 s";
    ASSERT_TRUE(app().stepUntil([&piece] { return piece.offGrid; }, 4));
    EXPECT_FALSE(listed(piece));
    // Each piece above moves down by one cell: the one from height 4 is now at 3 and the one from
    // height 8 at 7, which leaves the top cell free for a refill.
    for (std::size_t k = 0; k < above.size(); ++k)
        EXPECT_EQ(gridOf(*Piece::of(above[k])), (engine::Vec2{4.0f, 3.0f + static_cast<float>(k)}));
    EXPECT_EQ(playState().levelInPlay.score().points(), 10) << "points are added once";

    // The piece left the grid at about 0.1 s, so this reaches about 0.4 s, and the next 0.15 s go
    // past the 0.5 s limit.
    app().stepSeconds(0.3f);
    EXPECT_TRUE(handle) << "the object stays until 0.5 s after its clearing";
    app().stepSeconds(0.15f);
    EXPECT_FALSE(handle);
    ASSERT_TRUE(settle());
    // 63 is the full board again, with the refill in the top cell of column 4.
    EXPECT_EQ(pieces().size(), 63u);
    EXPECT_EQ(gridOf(pieceAt(4, 8)), (engine::Vec2{4.0f, 8.0f}));
}

TEST_F(PieceClearing, ChangesNothingOnceItsClearingStepsHaveRun) {
    // Which of the piece's own sprite and its look children show.
    const auto lookOf = [](const Piece& piece) {
        // The order is own sprite, ice, select, bingdongselected; entry 0 is checked by itself
        // below.
        return std::vector<bool>{ownSpriteShown(piece), childShown(piece, "ice"), childShown(piece, "select"),
                                 childShown(piece, "bingdongselected")};
    };
    for (const model::Special special : {model::Special::Plain, model::Special::Frozen}) {
        SCOPED_TRACE(testing::Message() << "frozen " << (special == model::Special::Frozen));
        startBoard();
        // The session is kept from one start to the next, so the score is reset for each round;
        // the 10 points at the end then stand for exactly one clearing.
        playState().levelInPlay.restartScore(model::LevelScore(0));
        Piece& piece = pieceAt(1, 1);
        setSpecial(piece, special);
        // The piece gets one frame with its special before it is marked, so clearing begins from a
        // look that has already had its frame step.
        app().step();
        markClearing(piece);
        app().step();
        const std::vector<bool> cleared = lookOf(piece);
        EXPECT_FALSE(cleared[0]) << "the piece's own sprite goes with its clearing";
        // Selection is switched on, off and on again, so both changes are tried against the look
        // taken just after clearing. The few frames used stay well within the piece's half second,
        // which keeps the reference valid.
        for (const bool selected : {true, false, true}) {
            piece.isSelected = selected;
            app().step();
            EXPECT_EQ(lookOf(piece), cleared) << "isSelected " << selected;
        }
        EXPECT_EQ(playState().levelInPlay.score().points(), 10);
    }
}

TEST_F(PieceLook, SelectionSwapsThePieceForItsOutlinedLook) {
    startBoard({.freeze = 1});
    Piece* frozen = nullptr;
    // The test does not choose where the frozen piece lands, so it is searched for.
    for (Piece* piece : pieces())
        if (piece->contents().special == model::Special::Frozen) frozen = piece;
    ASSERT_NE(frozen, nullptr);
    // This cell must hold a piece other than the frozen one, or the ice check below fails. A
    // change of seed or fill order can upset that.
    Piece& plain = pieceAt(6, 8);
    EXPECT_TRUE(childShown(*frozen, "ice")) << "a frozen piece starts with its ice";
    EXPECT_FALSE(childShown(plain, "ice"));

    plain.isSelected = true;
    frozen->isSelected = true;
    app().step();
    // Selection hides the piece's own sprite and shows a child in its place: "select" for a plain
    // piece, "bingdongselected" for a frozen one, whose ice is hidden meanwhile.
    EXPECT_FALSE(ownSpriteShown(plain));
    EXPECT_TRUE(childShown(plain, "select"));
    EXPECT_FALSE(ownSpriteShown(*frozen));
    EXPECT_TRUE(childShown(*frozen, "bingdongselected"));
    EXPECT_FALSE(childShown(*frozen, "ice"));

    plain.isSelected = false;
    frozen->isSelected = false;
    app().step();
    // Deselecting must undo all of it, for the frozen piece including the ice.
    for (const Piece* piece : {&plain, frozen}) {
        EXPECT_TRUE(ownSpriteShown(*piece));
        EXPECT_FALSE(childShown(*piece, "select"));
        EXPECT_FALSE(childShown(*piece, "bingdongselected"));
    }
    EXPECT_TRUE(childShown(*frozen, "ice"));
}

TEST_F(PieceLook, ThawShowsItsEffectForHalfASecondAndLeavesAPlainPiece) {
    startBoard({.freeze = 1});
    Piece* frozen = nullptr;
    for (Piece* piece : pieces())
        if (piece->contents().special == model::Special::Frozen) frozen = piece;
    ASSERT_NE(frozen, nullptr);

    // What chain resolution does to a frozen member; here the piece was never
    // drawn selected, as when a chain is released before its frame step ran.
    frozen->thawRequested = true;
    setSpecial(*frozen, model::Special::Plain);
    app().step();
    // The request is used up in the frame that handles it, so only one effect appears.
    EXPECT_FALSE(frozen->thawRequested);
    EXPECT_FALSE(childShown(*frozen, "ice"));
    const std::vector<engine::GameObject*> thaw = childrenShowing(*frozen, "effect_thaw");
    ASSERT_EQ(thaw.size(), 1u);
    EXPECT_EQ(thaw[0]->localScale(), (engine::Vec3{1.23f, 1.23f, 1.0f}));
    const engine::ObjectHandle effect = thaw[0]->handle();

    // 0.45 s falls short of the effect's half second, and the further 0.1 s goes past it.
    app().stepSeconds(0.45f);
    EXPECT_TRUE(effect);
    app().stepSeconds(0.1f);
    EXPECT_FALSE(effect);
    // Only the effect ends: the piece stays on the board, is not marked for clearing and shows its
    // own sprite.
    EXPECT_EQ(frozen->contents().special, model::Special::Plain);
    EXPECT_FALSE(frozen->toClear());
    EXPECT_TRUE(listed(*frozen));
    EXPECT_TRUE(ownSpriteShown(*frozen));
}

TEST_F(PieceLook, PowerPieceWearsItsEffectFromTheNextFrameOn) {
    const std::pair<model::Special, const char*> cases[] = {{model::Special::Area, "power_area"},
                                                            {model::Special::Line, "power_line"},
                                                            {model::Special::Cross, "power_cross"}};
    for (const auto& [special, sprite] : cases) {
        SCOPED_TRACE(sprite);
        startBoard();
        Piece& piece = pieceAt(2, 5);
        setSpecial(piece, special);
        app().step();
        const std::vector<engine::GameObject*> effects = childrenShowing(piece, sprite);
        ASSERT_EQ(effects.size(), 1u);
        EXPECT_EQ(effects[0]->localScale(), (engine::Vec3{1.23f, 1.23f, 1.0f}));
        EXPECT_TRUE(effects[0]->activeInHierarchy());
        // The effect must not be attached again in later frames. The board was not settled first,
        // so the piece may move during these frames, and the offset below shows that the effect
        // moved with it.
        app().step(30);
        EXPECT_EQ(childrenShowing(piece, sprite).size(), 1u) << "attached once";
        const engine::Vec2 offset = childrenShowing(piece, sprite)[0]->worldPosition().xy() - worldOf(piece);
        EXPECT_LT(offset.length(), 1e-4f) << "follows the piece";
    }
}

TEST_F(PieceSound, PowerPieceSoundsWhenClearedOnlyWhileSoundIsOn) {
    struct Case {
        bool sound;
        model::Special special;
        const char* clip;
        int plays;
    };
    using model::Special;
    // The last two cases each take away one condition: a cross piece with sound off, and a plain
    // piece with sound on. Neither may play anything.
    const Case cases[] = {{true, Special::Area, "power_area", 1},
                          {true, Special::Line, "power_line", 1},
                          {true, Special::Cross, "power_cross", 1},
                          {false, Special::Cross, "power_cross", 0},
                          {true, Special::Plain, "power_area", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sound " << c.sound << ", special " << static_cast<int>(c.special));
        // A new app for each case also starts the play counts afresh; otherwise the last case
        // would still see the first one's "power_area".
        startBoard();
        gameSession().sound = c.sound;
        Piece& piece = pieceAt(3, 8);
        setSpecial(piece, c.special);
        // The special and the clearing are set without a frame between them, so the sound may not
        // depend on the power effect having been drawn first.
        markClearing(piece);
        app().step();
        EXPECT_EQ(app().audio().playCount(c.clip), c.plays);
        const auto soundObjects = [this] {
            int found = 0;
            for (const engine::GameObject* object : world().objects())
                if (object->getComponent<engine::AudioSource>() != nullptr) ++found;
            return found;
        };
        // Each sound is played by an object of its own, so the number of objects with an audio
        // source must match the number of plays.
        EXPECT_EQ(soundObjects(), c.plays);
        app().stepSeconds(1.25f);
        EXPECT_EQ(soundObjects(), 0) << "removed after 1.2 s";
    }
}

}  // namespace
}  // namespace orchard::game::test
