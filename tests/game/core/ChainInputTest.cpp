// Chain drawing by touch on a small fixed board (tests/fixtures/scenes/
// touch_board.json): 4 x 4 static pieces, kinds by column from the bottom
//   column 0: 1 1 1 2   column 1: 1 1 1 2   column 2: 2 1 2 1   column 3: 1 2 1 1
// with a "pause" button and the pause screen.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "../FlowInPhase.h"
#include "CoreTestSupport.h"
#include "engine/World.h"
#include "game/core/ChainInput.h"
#include "game/core/LevelSetup.h"

namespace orchard::game::test {
namespace {

// Drives chain drawing through simulated pointer events and checks which pieces joined, the
// segments between them, the sounds and the score. The helpers turn a Cell into a world point,
// send a pointer event there and step the app; results are read back from the shared play state
// and the touch component. Presses on pieces count once the flow is in its playing phase, so the
// fixtures set that first. A chain has to be read before the release, which empties it. The second
// fixture draws one path twice, slowly and with several cells a frame, and expects equal results.
struct Cell {
    int c;
    int h;
    // Lets EXPECT_EQ compare whole chains, order included, as vectors of cells.
    friend bool operator==(const Cell&, const Cell&) = default;
};

// GoogleTest picks this operator up for its failure messages, so a wrong chain prints as a list of
// (column, height) pairs and not as raw bytes.
std::ostream& operator<<(std::ostream& out, const Cell& cell) { return out << "(" << cell.c << ", " << cell.h << ")"; }

// Sound is on and the start delay is skipped by default; a test that needs silence or another
// phase overwrites `sound` or `flow` itself.
class ChainInputTest : public CoreTest {
protected:
    ChainInputTest() {
        gameSession().sound = true;
        startApp("touch_board");
        playState().flow = flowIn(model::Phase::Playing);
    }

    // Centres lie 0.8 apart starting at (-1.5, -1.5), so cell (2, 0) is at (0.1, -1.5). These
    // numbers have to match the fixture scene, or the presses miss their pieces.
    static engine::Vec2 at(Cell cell) {
        return {-1.5f + 0.8f * static_cast<float>(cell.c), -1.5f + 0.8f * static_cast<float>(cell.h)};
    }
    // Relies on the scene naming its pieces by cell: (2, 0) is "fruit_c2_h0".
    engine::GameObject& piece(Cell cell) {
        return object("fruit_c" + std::to_string(cell.c) + "_h" + std::to_string(cell.h));
    }
    Piece& fruit(Cell cell) { return pieceOf(piece(cell)); }
    ChainInput& touch() { return *object("touch").getComponent<ChainInput>(); }

    // The finger stays down after this, so the slides that follow belong to the same press until
    // release() is called.
    void press(Cell cell) {
        app().pressWorld(at(cell));
        app().step();
    }
    /// Slides the finger over `cells`, one frame each.
    void slide(const std::vector<Cell>& cells) {
        for (const Cell& cell : cells) {
            app().moveWorld(at(cell));
            app().step();
        }
    }
    // Lifts the finger where the pointer last was, so the release itself adds no movement that
    // could join or drop a piece.
    void release() {
        app().releaseScreen(app().engine().input().pointerPosition());
        app().step();
    }

    // A member whose piece is gone becomes (-1, -1), which is no cell of the board, so a
    // comparison fails with a readable message and no null piece is read.
    std::vector<Cell> chain() {
        std::vector<Cell> cells;
        for (const engine::ObjectHandle& member : playState().chain) {
            const Piece* piece = Piece::of(member);
            cells.push_back(piece != nullptr ? Cell{piece->cell().column, piece->cell().height} : Cell{-1, -1});
        }
        return cells;
    }
};

TEST_F(ChainInputTest, APressOnAPieceOpensTheChainOfItsKind) {
    press({2, 0});
    EXPECT_TRUE(touch().holding);
    EXPECT_EQ(chain(), (std::vector<Cell>{{2, 0}}));
    // The kind comes from the pressed piece: column 2 has kind 2 at the bottom, unlike its
    // neighbours in that row.
    EXPECT_EQ(touch().chainKind, 2);
    EXPECT_TRUE(fruit({2, 0}).isSelected);
    EXPECT_EQ(app().audio().playCount("drag"), 1);
}

TEST_F(ChainInputTest, SlidingJoinsNeighboursOfTheKindWithSegmentsAtTheirAngles) {
    press({0, 0});
    slide({{0, 1}, {1, 1}, {0, 2}, {1, 2}, {2, 3}});

    EXPECT_EQ(chain(), (std::vector<Cell>{{0, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {2, 3}}));
    ASSERT_EQ(playState().segments.size(), 5u);
    // An upright segment has angle 0 and positive angles turn to the left. The steps here are up
    // (0), right (90), up and left from (1, 1) to (0, 2) (45), right (90), and up and right from
    // (1, 2) to (2, 3) (-45).
    const float angles[] = {0.0f, 90.0f, 45.0f, 90.0f, -45.0f};
    for (std::size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE("segment " + std::to_string(k));
        const engine::GameObject* segment = playState().segments[k].get();
        ASSERT_NE(segment, nullptr);
        EXPECT_EQ(segment->parent(), nullptr);
        EXPECT_FLOAT_EQ(segment->worldRotation(), angles[k]);
        const engine::Vec3 a = playState().chain[k]->worldPosition();
        const engine::Vec3 b = playState().chain[k + 1]->worldPosition();
        EXPECT_FLOAT_EQ(segment->worldPosition().x, (a.x + b.x) * 0.5f);
        EXPECT_FLOAT_EQ(segment->worldPosition().y, (a.y + b.y) * 0.5f);
        EXPECT_FLOAT_EQ(segment->worldPosition().z, 0.005f);
    }
    for (const Cell& cell : chain()) EXPECT_TRUE(fruit(cell).isSelected) << cell;
    EXPECT_EQ(app().audio().playCount("drag"), 5) << "the sound of the last join comes in the next frame";
    // Resting on the last member joins nothing; the extra frame just lets the sound still due be
    // heard.
    slide({{2, 3}});
    EXPECT_EQ(app().audio().playCount("drag"), 6) << "once on opening, once after each join";
}

TEST_F(ChainInputTest, ReleaseRemovesTheSegmentsAndResolvesTheChainInThatFrame) {
    press({0, 0});
    slide({{0, 1}, {0, 2}});
    // Copied before the release because the play state's own list is emptied by it; the copied
    // handles turn false once their objects are gone.
    const std::vector<engine::ObjectHandle> segments = playState().segments;

    release();

    EXPECT_FALSE(touch().holding);
    EXPECT_TRUE(playState().chain.empty());
    EXPECT_TRUE(playState().segments.empty());
    for (const engine::ObjectHandle& segment : segments) EXPECT_FALSE(segment) << "segments are gone after the frame";
    for (const Cell& cell : std::vector<Cell>{{0, 0}, {0, 1}, {0, 2}}) {
        EXPECT_TRUE(fruit(cell).toClear()) << cell;
        EXPECT_EQ(fruit(cell).points, 10) << cell;
    }
    EXPECT_EQ(app().audio().playCount("release"), 1);
}

// Both events reach the app before the same step. Chain drawing must treat that as no drag at all,
// while a button must still see a complete click.
TEST_F(ChainInputTest, PressAndReleaseInOneFrameOpenNoChainButStillReachThePauseButton) {
    app().pressWorld(at({0, 0}));
    app().releaseWorld(at({0, 0}));
    app().step();
    EXPECT_FALSE(touch().holding);
    EXPECT_TRUE(playState().chain.empty());
    EXPECT_FALSE(fruit({0, 0}).isSelected);
    EXPECT_EQ(app().audio().playCount("drag"), 0) << "a tap is no drag";
    app().step();
    EXPECT_EQ(app().audio().playCount("drag"), 0) << "nor does it sound a frame later";
    EXPECT_FALSE(fruit({0, 0}).toClear());

    // A point well above the board, whose top row lies at y = 0.9, so it is the pause button that
    // gets this tap.
    app().pressWorld({1.5f, 3.5f});
    app().releaseWorld({1.5f, 3.5f});
    app().step();
    EXPECT_TRUE(object("PauseUI").activeSelf());
    EXPECT_TRUE(playState().flow.paused());
}

TEST_F(ChainInputTest, APressDuringTheStartDelayIsIgnoredEvenWhenHeldPastIt) {
    // A default flow stands in the start delay, which is why it accepts StartDelayOver further
    // down.
    playState().flow = {};
    app().pressWorld({1.5f, 3.5f});
    app().step();
    press({0, 0});
    ASSERT_TRUE(playState().flow.apply(model::FlowEvent::StartDelayOver));
    // The phase is now right, but the press came too early: sliding must not open a chain late for
    // a finger that was already down.
    slide({{0, 1}, {0, 2}});

    EXPECT_FALSE(touch().holding);
    EXPECT_TRUE(playState().chain.empty());
    EXPECT_FALSE(object("PauseUI").activeSelf());
}

TEST_F(ChainInputTest, APressOffTheBoardOpensTheChainAtThePieceItSlidesOnto) {
    // Straight below column 2, one unit under its bottom piece: the press is held, but there is no
    // piece yet to give the chain its kind.
    app().pressWorld({0.1f, -2.5f});
    app().step();
    EXPECT_TRUE(touch().holding);
    EXPECT_TRUE(playState().chain.empty());

    slide({{2, 0}});
    EXPECT_EQ(chain(), (std::vector<Cell>{{2, 0}}));
    EXPECT_EQ(touch().chainKind, 2);
}

TEST_F(ChainInputTest, ANeighbourOfAnotherKindIsIgnoredAndTheDragGoesOn) {
    press({1, 1});
    // (2, 0) is a diagonal neighbour of (1, 1) but of kind 2, so it is passed over. (2, 1) is of
    // kind 1 and is still measured against (1, 1), the last member.
    slide({{2, 0}, {2, 1}});
    EXPECT_TRUE(touch().holding);
    EXPECT_EQ(chain(), (std::vector<Cell>{{1, 1}, {2, 1}}));
    EXPECT_FALSE(fruit({2, 0}).isSelected);
}

TEST_F(ChainInputTest, APieceThatIsNoNeighbourEndsTheDragAndTheChainResolvesNextFrame) {
    press({0, 0});
    slide({{0, 1}});
    // Through the gaps between the pieces, one frame: on (3, 0) without passing another piece.
    app().moveWorld({-1.1f, -1.1f});
    // The first point is the middle of the gap between columns 0 and 1, this one that between
    // columns 2 and 3, both halfway between rows 0 and 1. A straight move from (0, 1) to (3, 0)
    // would cross other pieces, which could join or end the chain first.
    app().moveWorld({0.5f, -1.1f});
    app().moveWorld(at({3, 0}));
    app().step();
    EXPECT_FALSE(touch().holding) << "the finger is still down";
    EXPECT_EQ(chain(), (std::vector<Cell>{{0, 0}, {0, 1}}));

    // Ending the drag and resolving the chain take two frames: the chain was still whole after the
    // first.
    app().step();
    EXPECT_TRUE(playState().chain.empty());
    EXPECT_TRUE(fruit({0, 0}).toClear());
    // The chain held two plain pieces, which costs points; three of them earn 10 each in the
    // release test.
    EXPECT_EQ(fruit({0, 0}).points, -5);

    slide({{1, 0}, {1, 1}});
    EXPECT_TRUE(playState().chain.empty()) << "the rest of that press does nothing";
}

TEST_F(ChainInputTest, APieceOfTheKindOneCellPastTheLastMemberIsNoNeighbour) {
    // Column 2 reads 2 1 2 1 from the bottom: over the kind-2 piece at height 2
    // the finger reaches height 3, two places above the chain's last member.
    press({2, 1});
    // (2, 2) is of the other kind and does not become the last member, so (2, 3) is compared with
    // (2, 1). The kind matches, but the distance is two rows, and the drag ends.
    slide({{2, 2}, {2, 3}});
    EXPECT_FALSE(touch().holding);
    EXPECT_EQ(chain(), (std::vector<Cell>{{2, 1}}));
    EXPECT_FALSE(fruit({2, 3}).isSelected);
}

TEST_F(ChainInputTest, SlidingBackTakesOffOneMemberAtATime) {
    press({0, 0});
    slide({{0, 1}, {0, 2}});
    const engine::ObjectHandle lastSegment = playState().segments.back();

    // Moving onto the member before the last is the sign to step back: (0, 2) loses its selection
    // and its segment goes. The next slide repeats this down to the first piece, which stays in
    // the chain.
    slide({{0, 1}});
    EXPECT_EQ(chain(), (std::vector<Cell>{{0, 0}, {0, 1}}));
    EXPECT_EQ(playState().segments.size(), 1u);
    EXPECT_FALSE(lastSegment);
    EXPECT_FALSE(fruit({0, 2}).isSelected);

    slide({{0, 0}});
    EXPECT_EQ(chain(), (std::vector<Cell>{{0, 0}}));
    EXPECT_TRUE(playState().segments.empty());
    EXPECT_FALSE(fruit({0, 1}).isSelected);
    EXPECT_TRUE(touch().holding);
}

// Starts from a finger resting on an older member that is not the one before the last. The chain's
// end, D, and the piece under the finger, B, then differ, and each test moves on from there.
class OlderMember : public ChainInputTest {
protected:
    /// Chain A(0,0) B(0,1) C(0,2) D(1,2), then the finger moves from D onto B.
    OlderMember() {
        press({0, 0});
        slide({{0, 1}, {0, 2}, {1, 2}, {0, 1}});
    }
};

TEST_F(OlderMember, MovingOntoItOnlyMovesTheReferencePiece) {
    EXPECT_EQ(chain(), (std::vector<Cell>{{0, 0}, {0, 1}, {0, 2}, {1, 2}}));
    EXPECT_EQ(playState().segments.size(), 3u);
    // The reference is the member the finger is on, kept apart from the end of the chain, which is
    // still (1, 2).
    EXPECT_TRUE(touch().reference == piece({0, 1}).handle());
    EXPECT_TRUE(touch().holding);
}

TEST_F(OlderMember, ANewPieceNeighbouringBothItAndTheLastMemberJoins) {
    // (1, 1) touches B at (0, 1) sideways and D at (1, 2) from below, so it passes both checks.
    // The new segment is upright because it starts at D; from B it would lie flat at 90.
    slide({{1, 1}});
    EXPECT_EQ(chain(), (std::vector<Cell>{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 1}}));
    EXPECT_FLOAT_EQ(playState().segments.back()->worldRotation(), 0.0f) << "joined to the last member, D";
}

TEST_F(OlderMember, ANewPieceMissingTheLastMemberEndsTheDrag) {
    // (1, 0) is a diagonal neighbour of B but two rows below D. Being next to the reference is not
    // enough.
    slide({{1, 0}});
    EXPECT_FALSE(touch().holding);
    EXPECT_EQ(chain().size(), 4u);
}

TEST_F(OlderMember, MovingOnToTheMemberBeforeTheLastTakesTheLastOff) {
    // C comes just before D, so this is an ordinary step back even though the finger arrives from
    // B.
    slide({{0, 2}});
    EXPECT_EQ(chain(), (std::vector<Cell>{{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_FALSE(fruit({1, 2}).isSelected);
}

TEST_F(ChainInputTest, TheBackKeyTogglesThePauseScreenUntilTheLevelHasEnded) {
    const engine::GameObject& pauseScreen = object("PauseUI");
    app().pressBack();
    app().step();
    EXPECT_TRUE(pauseScreen.activeSelf());
    EXPECT_TRUE(playState().flow.paused());
    app().pressBack();
    app().step();
    EXPECT_FALSE(pauseScreen.activeSelf());
    EXPECT_FALSE(playState().flow.paused());

    // The time is up (the result waits for points still coming), won or lost.
    for (const model::Phase ended : {model::Phase::TimeUp, model::Phase::Won, model::Phase::Lost}) {
        SCOPED_TRACE(static_cast<int>(ended));
        // The flow is set directly, so each ended phase is tried by itself. The back key must
        // neither show the pause screen nor change the phase.
        playState().flow = flowIn(ended);
        app().pressBack();
        app().step();
        EXPECT_FALSE(pauseScreen.activeSelf());
        EXPECT_EQ(playState().flow.phase(), ended);
    }
}

TEST_F(ChainInputTest, TheBackKeyWorksDuringTheStartDelay) {
    playState().flow = {};
    app().pressBack();
    app().step();
    EXPECT_TRUE(playState().flow.paused());
}

TEST_F(ChainInputTest, WithSoundOffNoDragSoundPlays) {
    // Set after the scene has started, so the switch has to be read when a sound is due and not
    // once at loading.
    gameSession().sound = false;
    press({0, 0});
    slide({{0, 1}, {0, 2}});
    release();
    EXPECT_EQ(app().audio().playCount("drag"), 0);
    EXPECT_EQ(app().audio().playCount("release"), 0);
}

TEST_F(ChainInputTest, TheDragSoundPlaysAgainOnlyAfterAnAcceptedStep) {
    press({0, 0});
    // Kinds along the bottom row are 1, 1, 2, 1, so (1, 0) joins and (2, 0) is passed over. The
    // doubled entries give a due sound its frame and show that resting adds no more.
    slide({{0, 0}, {0, 0}, {1, 0}, {1, 0}, {2, 0}, {0, 0}, {0, 0}});
    // Opening, the join of (1, 0) and the step back onto (0, 0); each sound
    // comes in the next frame over a piece. Resting or the other kind adds none.
    EXPECT_EQ(app().audio().playCount("drag"), 3);
}

// A fast finger: the same path as one cell a frame, but each frame's events
// two to five cells apart (tests/fixtures/scenes/swipe_board.json: 6 x 6
// pieces of one kind at the board's spacing, so a piece the walk strays onto
// would join the chain or end it).
struct Swipe {
    const char* name;
    std::vector<Cell> path;
    // The most cells one move may cover on a straight leg; 1 is the slow drawing used for
    // comparison.
    int cellsPerFrame;
};

std::ostream& operator<<(std::ostream& out, const Swipe& swipe) {
    return out << swipe.name << " at " << swipe.cellsPerFrame;
}

class FastSwipe : public CoreTest, public ::testing::WithParamInterface<Swipe> {
protected:
    // What one drawing leaves behind: the chain and segment count just before the release, the
    // points written on the pieces just after it, and the final score.
    struct Game {
        std::vector<Cell> chain;
        std::size_t segments = 0;
        std::vector<int> pieceScores;
        int score = 0;
        friend bool operator==(const Game&, const Game&) = default;
    };

    // The same mapping as on the small board, but with this scene's spacing of 0.68: (5, 5) is at
    // (1.7, 1.7).
    static engine::Vec2 at(Cell cell) {
        return {-1.7f + 0.68f * static_cast<float>(cell.c), -1.7f + 0.68f * static_cast<float>(cell.h)};
    }

    /// Presses on the path's first cell, then one move a frame: onto every
    /// `cellsPerFrame`-th cell of a straight leg and onto every turn, then
    /// releases on the last cell.
    Game draw(const std::vector<Cell>& path, int cellsPerFrame) {
        startApp("swipe_board");
        playState().flow = flowIn(model::Phase::Playing);
        app().pressWorld(at(path.front()));
        app().step();
        int sinceLastMove = 0;
        for (std::size_t i = 1; i < path.size(); ++i) {
            // The end test comes first because it guards path[i + 1]. A turn is a change of
            // direction between the step into a cell and the step out of it. Skipping one would
            // cut the corner and lead the finger over other pieces. "row and back" at 4 therefore
            // moves to (4, 2), (5, 2), (5, 3) and (2, 3).
            const bool corner = i + 1 == path.size() || path[i + 1].c - path[i].c != path[i].c - path[i - 1].c ||
                                path[i + 1].h - path[i].h != path[i].h - path[i - 1].h;
            if (++sinceLastMove < cellsPerFrame && !corner) continue;
            // Counting restarts at turns too, so the next leg begins with a full stride.
            sinceLastMove = 0;
            app().moveWorld(at(path[i]));
            app().step();
        }
        Game game;
        // Read before the release, which empties the chain and removes the segments.
        for (const engine::ObjectHandle& member : playState().chain) {
            const Piece* piece = Piece::of(member);
            game.chain.push_back(piece != nullptr ? Cell{piece->cell().column, piece->cell().height} : Cell{-1, -1});
        }
        game.segments = playState().segments.size();
        app().releaseWorld(at(path.back()));
        app().step();
        // Takes in the whole board, so a point given to a piece beside the path shows up as well.
        for (int c = 0; c < 6; ++c)
            for (int h = 0; h < 6; ++h)
                game.pieceScores.push_back(
                    pieceOf(object("fruit_c" + std::to_string(c) + "_h" + std::to_string(h))).points);
        // Gives the points time to reach the level's score, which is read last.
        app().stepSeconds(1.0f);
        game.score = playState().levelInPlay.score().points();
        return game;
    }
};

TEST_P(FastSwipe, ScoresAsTheSameChainDrawnOneCellAFrame) {
    const Swipe& swipe = GetParam();
    const Game slow = draw(swipe.path, 1);
    const Game fast = draw(swipe.path, swipe.cellsPerFrame);
    // Ties the comparison to the path itself; otherwise two drawings that went wrong in the same
    // way would pass.
    EXPECT_EQ(slow.chain, swipe.path) << "drawn slowly, every cell of the path joins";
    EXPECT_EQ(fast.chain, slow.chain);
    EXPECT_EQ(fast.segments, slow.segments);
    EXPECT_EQ(fast.pieceScores, slow.pieceScores);
    EXPECT_EQ(fast.score, slow.score);
    // Rules out two equal scores of nothing.
    EXPECT_GT(fast.score, 0);
}

// In this and the following paths, consecutive cells are neighbours, diagonals included, and no
// cell comes twice. On a board of one kind the slow drawing can thus join every cell.
const std::vector<Cell> kColumn{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}};
const std::vector<Cell> kRowAndBack{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {5, 3}, {4, 3}, {3, 3}, {2, 3}};
const std::vector<Cell> kDiagonal{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
const std::vector<Cell> kZigzag{{0, 5}, {1, 4}, {2, 3}, {3, 2}, {3, 1}, {3, 0}, {4, 1}, {5, 2}, {5, 3}, {5, 4}};

// Four cells and more a frame take a walk step well under a piece: at steps
// as long as a piece, whole pieces fall between two steps.
INSTANTIATE_TEST_SUITE_P(SeveralCellsAFrame, FastSwipe,
                         ::testing::Values(Swipe{"column", kColumn, 2}, Swipe{"column", kColumn, 3},
                                           Swipe{"column", kColumn, 5}, Swipe{"row and back", kRowAndBack, 2},
                                           Swipe{"row and back", kRowAndBack, 3}, Swipe{"row and back", kRowAndBack, 4},
                                           Swipe{"diagonal", kDiagonal, 2}, Swipe{"diagonal", kDiagonal, 3},
                                           Swipe{"diagonal", kDiagonal, 5}, Swipe{"zigzag", kZigzag, 2},
                                           Swipe{"zigzag", kZigzag, 3}));

}  // namespace
}  // namespace orchard::game::test
