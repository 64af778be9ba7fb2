// The board refilling after clears on the real play scene: one piece per
// frame in queue order, the drop heights, and the height indices of the
// pieces that stay.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "game/board/Piece.h"
#include "game/board/Spawner.h"
#include "game/core/LevelSetup.h"
#include "PlayFixture.h"

namespace orchard::game::test {
namespace {

constexpr int kChain = PlayFixture::kChainKind;

std::unique_ptr<PlayFixture> boardWith(const std::vector<Cell>& chain) {
    auto play = std::make_unique<PlayFixture>(PlayStart{.levels = listOf(makeLevel(1))});
    play->arrangeNoChains();
    for (const Cell& cell : chain) play->arrange(cell, kChain);
    play->startPlaying();
    return play;
}

/// One refill piece as it appeared.
struct Drop {
    int frame;
    int column;
    float height;
    float localY;
};

/// Steps frame by frame for `frames` frames and records every piece that
/// joins the board's list, with the frame it appeared in.
std::vector<Drop> watchDrops(PlayFixture& play, int frames) {
    std::set<const Piece*> known;
    for (const Piece* piece : play.pieces()) known.insert(piece);
    std::vector<Drop> drops;
    for (int frame = 1; frame <= frames; ++frame) {
        play.app().step();
        for (const Piece* piece : play.pieces()) {
            if (!known.insert(piece).second) continue;
            drops.push_back({frame, PlayFixture::cellOf(*piece).column, static_cast<float>(piece->cell().height),
                             piece->gameObject().localPosition().y});
        }
    }
    return drops;
}

TEST(PlayScene, ThreeClearsInOneColumnRefillInThreeFramesFromRisingDropHeights) {
    const std::vector<Cell> chain{{2, 0}, {2, 1}, {2, 2}};
    auto play = boardWith(chain);
    play->drag(chain);
    const std::vector<Drop> drops = watchDrops(*play, 30);

    ASSERT_EQ(drops.size(), 3u);
    const float heights[] = {6.5f, 7.8f, 9.1f};
    for (std::size_t k = 0; k < drops.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(drops[k].frame, drops[0].frame + static_cast<int>(k));
        EXPECT_EQ(drops[k].column, 2);
        EXPECT_EQ(drops[k].height, 6.0f + static_cast<float>(k)) << "just above the six pieces that stayed";
        // One physics step of free fall may already have passed.
        EXPECT_NEAR(drops[k].localY, heights[k], 0.01f);
    }
    play->app().step();
    EXPECT_EQ(play->component<Spawner>().dropsPerColumn, (std::array<int, 7>{}))
        << "the drop counts are reset once the queue is empty";
    EXPECT_TRUE(play->waitUntilSettled()) << play->boardProblem();
}

TEST(PlayScene, ClearsInSeveralColumnsRefillInTheOrderTheyWereQueued) {
    // Dragged from the right: the queue order is the order in which the
    // pieces left the grid, not the chain's.
    const std::vector<Cell> chain{{5, 0}, {4, 0}, {3, 0}, {2, 1}};
    auto play = boardWith(chain);
    play->drag(chain);
    std::vector<int> queued;
    for (int frame = 0; frame < 20 && queued.empty(); ++frame) {
        for (const model::GridPos entry : play->gameSession().refills) queued.push_back(entry.column);
        if (queued.empty()) play->app().step();
    }
    ASSERT_EQ(queued.size(), 4u);
    std::vector<int> refilled;
    for (const Drop& drop : watchDrops(*play, 20)) refilled.push_back(drop.column);
    EXPECT_EQ(refilled, queued);
}

TEST(PlayScene, PiecesAboveSeveralClearsInAColumnMoveDownByTheNumberClearedBelowThem) {
    // Clears heights 2 and 4 of column 0 and height 3 of column 1.
    const std::vector<Cell> chain{{0, 2}, {1, 3}, {0, 4}};
    auto play = boardWith(chain);
    std::map<const Piece*, Cell> before;
    for (const Piece* piece : play->pieces()) before[piece] = PlayFixture::cellOf(*piece);

    play->cellsClearedBy([&] { play->drag(chain); });
    std::map<int, int> newInColumn;
    for (const Piece* piece : play->pieces()) {
        const auto old = before.find(piece);
        const Cell now = PlayFixture::cellOf(*piece);
        if (old == before.end()) {
            ++newInColumn[now.column];
            continue;
        }
        int clearedBelow = 0;
        for (const Cell& cleared : chain)
            if (cleared.column == old->second.column && cleared.height < old->second.height) ++clearedBelow;
        EXPECT_EQ(now.height, old->second.height - clearedBelow)
            << "piece from (" << old->second.column << "," << old->second.height << ")";
    }
    EXPECT_EQ(newInColumn, (std::map<int, int>{{0, 2}, {1, 1}}));
    EXPECT_EQ(play->boardProblem(), "");
}

}  // namespace
}  // namespace orchard::game::test
