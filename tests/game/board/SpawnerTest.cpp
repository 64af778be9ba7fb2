/*
 * Checks how the board is filled, how gaps are refilled and how the pieces come to rest. The
 * starting fill is read through the piece list, which runs column by column with nine pieces in
 * each, so a list index gives a cell. Refills come from a queue in the game session, filled either
 * by clearing pieces or by hand; the spawner takes one entry a frame and its new pieces go to the
 * end of the list. The physics cases compare world positions with the grid heights the pieces
 * carry. Cases that need a quiet board settle it before they clear or queue anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "../PieceWrites.h"
#include "BoardTestSupport.h"
#include "engine/World.h"
#include "game/board/Spawner.h"
#include "game/core/LevelSetup.h"

namespace orchard::game::test {
namespace {

using SpawnerFill = BoardTest;
using SpawnerRefill = BoardTest;
using BoardPhysics = BoardTest;

/// Heights (gridOf(piece).y) of the listed pieces of `column`, ordered by world y.
std::vector<float> heightsByWorldOrder(const std::vector<Piece*>& listed, int column) {
    // Sorting by where the pieces really are and then reading their grid heights shows whether the
    // two agree. If the piece lying second from the floor carried height 2, the result would start
    // 0, 2 and differ from fullColumn.
    std::vector<const Piece*> inColumn;
    for (const Piece* piece : listed)
        if (gridOf(*piece).x == static_cast<float>(column)) inColumn.push_back(piece);
    std::sort(inColumn.begin(), inColumn.end(),
              [](const Piece* a, const Piece* b) { return worldOf(*a).y < worldOf(*b).y; });
    std::vector<float> heights;
    for (const Piece* piece : inColumn) heights.push_back(gridOf(*piece).y);
    return heights;
}

const std::vector<float> fullColumn{0, 1, 2, 3, 4, 5, 6, 7, 8};

/// Local x of the board's seven columns under the board object.
constexpr std::array<float, 7> kColumnX{-2.0f, -1.33f, -0.68f, 0.0f, 0.68f, 1.36f, 2.02f};

TEST_F(SpawnerFill, PlacesSixtyThreePiecesColumnByColumnUnderTheBoard) {
    startBoard({.kinds = {2, 3, 5, 7, 8}});
    const std::vector<Piece*> listed = pieces();
    ASSERT_EQ(listed.size(), 63u);
    EXPECT_EQ(spawner().filledPieces, 63);
    std::set<int> kindsSeen;
    for (int i = 0; i < 7; ++i) {
        for (int j = 0; j < 9; ++j) {
            // Column 2, height 3 is entry 9 * 2 + 3 = 21.
            const Piece& piece = *listed[static_cast<std::size_t>(9 * i + j)];
            SCOPED_TRACE(testing::Message() << "column " << i << ", height " << j);
            EXPECT_EQ(gridOf(piece), (engine::Vec2{static_cast<float>(i), static_cast<float>(j)}));
            EXPECT_EQ(piece.fillHeight, j);
            EXPECT_EQ(piece.contents().special, model::Special::Plain);
            const engine::GameObject& object = piece.gameObject();
            EXPECT_EQ(object.parent(), &board());
            EXPECT_EQ(object.localPosition().x, kColumnX[static_cast<std::size_t>(i)]);
            // Pieces start 0.9 apart from 6.5 upwards, so height 8 starts at 6.5 + 7.2 = 13.7.
            EXPECT_NEAR(object.localPosition().y, 6.5f + 0.9f * static_cast<float>(j), 0.01f);
            EXPECT_EQ(object.localPosition().z, -1.0f);

            kindsSeen.insert(piece.contents().kind);
            const std::string outline = "fruit_" + std::to_string(piece.contents().kind) + "_outline";
            EXPECT_EQ(spriteOf(object), "fruit_" + std::to_string(piece.contents().kind));
            // Both selection children have to show the outline of the piece's own kind, not of a
            // fixed one.
            EXPECT_EQ(spriteOf(*object.findChild("select")), outline);
            EXPECT_EQ(spriteOf(*object.findChild("bingdongselected")->child(0)), outline);
        }
    }
    // Set equality works both ways: a kind outside the level's five fails, and so does one that
    // was never drawn.
    EXPECT_EQ(kindsSeen, (std::set<int>{2, 3, 5, 7, 8}));
}

TEST_F(SpawnerFill, LevelWithoutSpecialsStartsAllPlain) {
    startBoard();
    for (const Piece* piece : pieces()) EXPECT_EQ(piece->contents().special, model::Special::Plain);
}

TEST_F(SpawnerFill, MarksTheLevelsSpecialsOnlyAmongTheFirstFortyNinePieces) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        startBoard({.freeze = 9, .power1 = 4, .power2 = 3, .power3 = 2}, seed);
        std::map<model::Special, int> bySpecial;
        const std::vector<Piece*> listed = pieces();
        for (std::size_t index = 0; index < listed.size(); ++index) {
            if (listed[index]->contents().special == model::Special::Plain) continue;
            ++bySpecial[listed[index]->contents().special];
            // Index 49 is column 5, height 4 (9 * 5 + 4). Specials may therefore stand in columns
            // 0 to 4 and in the lowest four cells of column 5, never beyond.
            EXPECT_LT(index, 49u) << "special piece at (" << gridOf(*listed[index]).x << ", "
                                  << gridOf(*listed[index]).y << ")";
        }
        // Plain pieces were skipped above, so the map holds specials only, 9 + 4 + 3 + 2 = 18 of
        // them. The counts must come out exactly for each seed, even if the placing picks the same
        // piece twice.
        EXPECT_EQ(bySpecial, (std::map<model::Special, int>{{model::Special::Frozen, 9},
                                                            {model::Special::Area, 4},
                                                            {model::Special::Line, 3},
                                                            {model::Special::Cross, 2}}));
    }
}

TEST_F(SpawnerFill, MoreSpecialsThanMarkablePiecesFillsTheFortyNineAndGoesOn) {
    // Sixty specials are asked for and only 49 pieces can take one, so the placing has to stop by
    // itself when no markable piece is left.
    startBoard({.freeze = 30, .power1 = 30});
    std::map<model::Special, int> bySpecial;
    const std::vector<Piece*> listed = pieces();
    ASSERT_EQ(listed.size(), 63u);
    for (std::size_t index = 0; index < listed.size(); ++index) {
        ++bySpecial[listed[index]->contents().special];
        if (index >= 49) {
            EXPECT_EQ(listed[index]->contents().special, model::Special::Plain) << index;
        }
    }
    // The frozen pieces get their full 30 first, the area powers the 19 places left of 49, and the
    // 14 pieces from index 49 on stay plain.
    EXPECT_EQ(bySpecial, (std::map<model::Special, int>{
                             {model::Special::Frozen, 30}, {model::Special::Plain, 14}, {model::Special::Area, 19}}));
}

TEST_F(SpawnerRefill, DropsOnePiecePerFrameAtRisingHeightsAndResetsTheDropCounts) {
    startBoard();
    ASSERT_TRUE(settle());
    for (int height : {2, 3, 4}) markClearing(pieceAt(3, height));

    // A new piece starts falling at once, so its frame, position and height are noted in the frame
    // it appears and compared after the loop.
    struct Drop {
        std::uint64_t frame;
        engine::Vec3 local;
        float height;
    };
    std::vector<Drop> drops;
    // New pieces are appended to the list, so a new last entry is a new piece.
    engine::ObjectHandle last = playState().pieces.back();
    std::array<int, 7> dropsAfterLastDrop{};
    // The limit of 60 frames ends the loop if a refill never comes; the size check below then
    // reports it.
    for (int frame = 0; frame < 60 && drops.size() < 3; ++frame) {
        app().step();
        if (playState().pieces.back() == last) continue;
        last = playState().pieces.back();
        const Piece& piece = *Piece::of(last);
        drops.push_back({app().engine().time().frameCount(), piece.gameObject().localPosition(), gridOf(piece).y});
        EXPECT_EQ(gridOf(piece).x, 3.0f);
        EXPECT_EQ(piece.contents().special, model::Special::Plain);
        // The counts have to be copied here, since the spawner sets them back to zero in the first
        // frame without a refill.
        dropsAfterLastDrop = spawner().dropsPerColumn;
    }
    ASSERT_EQ(drops.size(), 3u);
    const float heights[] = {6.5f, 7.8f, 9.1f};
    for (std::size_t k = 0; k < drops.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "drop " << k);
        // One piece a frame means the three drops fall in consecutive frames.
        EXPECT_EQ(drops[k].frame, drops[0].frame + k);
        EXPECT_EQ(drops[k].local.x, kColumnX[3]);
        // Each further drop in the same column starts 1.3 higher, 6.5 + 1.3 * k, which keeps it
        // clear of the piece dropped a frame before.
        EXPECT_NEAR(drops[k].local.y, heights[k], 0.01f);
        // Three of nine pieces went, so the survivors hold heights 0 to 5 and the new pieces take
        // 6, 7 and 8.
        EXPECT_EQ(drops[k].height, 6.0f + static_cast<float>(k));
    }
    EXPECT_EQ(dropsAfterLastDrop, (std::array<int, 7>{0, 0, 0, 3, 0, 0, 0}));
    // With the queue empty, one more frame is enough to reset the counts.
    app().step();
    EXPECT_EQ(spawner().dropsPerColumn, (std::array<int, 7>{}));
    EXPECT_EQ(spawner().queuedRefills, 0);
}

TEST_F(SpawnerRefill, ServesTheQueueFirstInFirstOutAcrossColumns) {
    startBoard();
    // Entries queued by hand, with no piece gone: the columns end up one or
    // two pieces taller, which the spawner does not mind. The columns read
    // 5, 1, 5, 3 in queue order and 3, 5, 1, 5 backwards.
    ASSERT_TRUE(settle());
    // Only the column of an entry shows in the result: {5, 0} becomes a piece at height 9, the
    // next free one in a column of nine, not at height 0.
    for (const model::GridPos entry : {model::GridPos{5, 0}, {1, 4}, {5, 2}, {3, 1}}) gameSession().refills.push(entry);
    std::vector<engine::Vec2> made;
    std::vector<float> dropHeights;
    // Four entries at one a frame need four frames, and the last listed piece is the one made in
    // that frame.
    for (int frame = 0; frame < 4; ++frame) {
        app().step();
        made.push_back(gridOf(*pieces().back()));
        dropHeights.push_back(pieces().back()->gameObject().localPosition().y);
    }
    ASSERT_EQ(pieces().size(), 67u);
    // The second entry for column 5 finds ten pieces there and gets height 10.
    EXPECT_EQ(made, (std::vector<engine::Vec2>{{5.0f, 9.0f}, {1.0f, 9.0f}, {5.0f, 10.0f}, {3.0f, 9.0f}}));
    EXPECT_NEAR(dropHeights[0], 6.5f, 0.01f);
    EXPECT_NEAR(dropHeights[1], 6.5f, 0.01f);
    // This is the second drop in column 5 before a reset, so it starts one step of 1.3 higher; the
    // other columns begin at 6.5.
    EXPECT_NEAR(dropHeights[2], 7.8f, 0.01f);
    EXPECT_NEAR(dropHeights[3], 6.5f, 0.01f);
    EXPECT_TRUE(gameSession().refills.empty());
}

TEST_F(SpawnerRefill, RefillsDrawEveryOneOfTheLevelsFiveKinds) {
    startBoard({.kinds = {2, 3, 5, 7, 8}});
    ASSERT_TRUE(settle());
    // Forty refills, queued by hand over the seven columns: drawn from the five
    // kinds afresh each time, they show every kind (a draw from four, or the
    // fill's last kind reused, would leave one out for good).
    for (int k = 0; k < 40; ++k) gameSession().refills.push({k % 7, 0});
    // Forty frames serve the forty entries, which takes the list from 63 to 103.
    app().step(40);
    const std::vector<Piece*> listed = pieces();
    ASSERT_EQ(listed.size(), 103u);
    std::set<int> refillKinds;
    // The first 63 pieces belong to the starting fill and are left out, or their kinds would hide
    // one missing from the refills.
    for (std::size_t index = 63; index < listed.size(); ++index) refillKinds.insert(listed[index]->contents().kind);
    EXPECT_EQ(refillKinds, (std::set<int>{2, 3, 5, 7, 8}));
}

TEST_F(SpawnerRefill, EntriesLeftWhenTheSceneGoesAreServedByTheNextBoard) {
    startBoard();
    // The refill queue outlives the scene: entries still waiting when the
    // board goes become extra pieces of the next board.
    for (const model::GridPos entry : {model::GridPos{2, 8}, {5, 1}, {2, 3}}) gameSession().refills.push(entry);
    const int loadsBefore = app().engine().scenes().loadCount();
    // No frame runs between the pushes and this load, so the old board has no chance to serve the
    // entries first.
    app().engine().scenes().load("board_pieces");
    app().step(3);
    ASSERT_EQ(app().engine().scenes().loadCount(), loadsBefore + 1);
    EXPECT_TRUE(gameSession().refills.empty());
    // The extras are not counted as part of the fill: filledPieces stays at 63 while the list has
    // 66.
    EXPECT_EQ(spawner().filledPieces, 63);
    ASSERT_EQ(pieces().size(), 66u);
    std::vector<engine::Vec2> extras;
    for (std::size_t index = 63; index < 66; ++index) extras.push_back(gridOf(*pieces()[index]));
    // The new board's columns start with nine pieces, so the first extra in column 2 gets height 9
    // and the second 10.
    EXPECT_EQ(extras, (std::vector<engine::Vec2>{{2.0f, 9.0f}, {5.0f, 9.0f}, {2.0f, 10.0f}}));
}

TEST_F(BoardPhysics, PiecesComeToRestStackedInTheirColumns) {
    startBoard();
    ASSERT_TRUE(settle(300)) << "the board did not come to rest within 5 s";
    // Resting centres: one diameter apart above the floor, less what the
    // contacts of a stack of nine give.
    const float floorTop = -3.0f;
    const float diameter = 0.64f;
    for (int column = 0; column < 7; ++column) {
        EXPECT_EQ(heightsByWorldOrder(pieces(), column), fullColumn) << "column " << column;
        for (int height = 0; height < 9; ++height) {
            SCOPED_TRACE(testing::Message() << "column " << column << ", height " << height);
            const engine::Vec2 at = worldOf(pieceAt(column, height));
            // The x values are compared exactly, because a piece must not drift sideways as it
            // falls or lands.
            EXPECT_EQ(at.x, kColumnX[static_cast<std::size_t>(column)]);
            // The lowest centre is expected at -3 + 0.64 * 0.5 = -2.68, the top one at -3 + 0.64 *
            // 8.5 = 2.44. The slack of 0.15 takes in what the contacts give over the stack.
            EXPECT_NEAR(at.y, floorTop + diameter * (0.5f + static_cast<float>(height)), 0.15f);
            if (height > 0) {
                // Neighbours may sink into each other by less than 0.04 of their 0.64. This
                // catches two pieces pressed together even where both are within the slack above.
                EXPECT_GT(at.y - worldOf(pieceAt(column, height - 1)).y, 0.6f);
            }
        }
    }
}

TEST_F(BoardPhysics, LandingPiecesArePushedBackUpByTheirContacts) {
    startBoard();
    const engine::GameObject& lowest = pieceAt(0, 0).gameObject();
    // Starting from zero and keeping the maximum counts only upward speed; a piece that just falls
    // and stops leaves it at zero.
    float highestRise = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        app().step();
        highestRise = std::max(highestRise, pieceAt(0, 0).verticalSpeed);
    }
    EXPECT_GT(highestRise, 1.0f) << "the lowest piece landed on the floor without being pushed";
    EXPECT_EQ(lowest.worldPosition().x, kColumnX[0]);
}

TEST_F(SpawnerRefill, ClearsInOneColumnKeepHeightIndicesConsecutive) {
    startBoard();
    ASSERT_TRUE(settle());
    std::vector<engine::ObjectHandle> survivors;
    // Handles are kept rather than pointers, as a handle can be asked later whether its piece
    // still exists.
    for (int height : {0, 2, 3, 5, 7, 8}) survivors.push_back(pieceAt(2, height).gameObject().handle());
    std::vector<engine::ObjectHandle> cleared;
    for (int height : {1, 4, 6}) {
        Piece& piece = pieceAt(2, height);
        cleared.push_back(piece.gameObject().handle());
        markClearing(piece);
    }
    // The cleared pieces leave the list before their objects are gone, so right after this wait
    // their handles must still resolve.
    ASSERT_TRUE(app().stepUntil([this] { return playState().pieces.size() < 63; }, 60));
    // Pieces that are being cleared keep their heights; so do their queue entries.
    const float clearedHeights[] = {1, 4, 6};
    for (std::size_t k = 0; k < cleared.size(); ++k) {
        ASSERT_NE(Piece::of(cleared[k]), nullptr);
        EXPECT_EQ(gridOf(*Piece::of(cleared[k])).y, clearedHeights[k]);
    }
    // A second clear while the refills of the first are still falling.
    app().step(3);
    // This takes survivor 0, so the loop over the survivors below starts at 1.
    markClearing(pieceAt(2, 0));

    ASSERT_TRUE(settle());
    ASSERT_EQ(pieces().size(), 63u);
    EXPECT_EQ(heightsByWorldOrder(pieces(), 2), fullColumn);
    for (std::size_t k = 1; k < survivors.size(); ++k) {
        const Piece* piece = Piece::of(survivors[k]);
        ASSERT_NE(piece, nullptr);
        // A survivor drops by the number of cleared pieces beneath it. The one from height 7 (k =
        // 4) loses those at 0, 1, 4 and 6 and ends at height 3.
        EXPECT_EQ(gridOf(*piece).y, static_cast<float>(k - 1)) << "survivor " << k;
    }
    for (int column : {0, 1, 3, 4, 5, 6}) EXPECT_EQ(heightsByWorldOrder(pieces(), column), fullColumn);
}

}  // namespace
}  // namespace orchard::game::test
