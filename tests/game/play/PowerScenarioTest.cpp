// Power pieces going off in released chains on the real play scene: which
// cells they clear, what that scores and the sounds they make.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/board/Piece.h"
#include "game/core/LevelSetup.h"
#include "PlayFixture.h"

namespace orchard::game::test {
namespace {

constexpr int kChain = PlayFixture::kChainKind;
constexpr model::Special kFrozen = model::Special::Frozen;
constexpr model::Special kArea = model::Special::Area;
constexpr model::Special kLine = model::Special::Line;
constexpr model::Special kCross = model::Special::Cross;

struct Special {
    Cell cell;
    model::Special special;
};

/// Every cell of the board for which `pick` holds.
template <class Pick>
std::set<Cell> cellsWhere(Pick pick) {
    // Tries the 7 columns by 9 heights of the board, so a pick around a corner cell needs no
    // bounds check.
    std::set<Cell> cells;
    for (int c = 0; c < 7; ++c)
        for (int h = 0; h < 9; ++h)
            if (pick(Cell{c, h})) cells.insert({c, h});
    return cells;
}

std::set<Cell> unite(std::set<Cell> a, const std::set<Cell>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

/// A plain level with the chain cells of kChain (the first one carrying
/// `power`) and the special pieces given, ready to play.
std::unique_ptr<PlayFixture> boardWith(const std::vector<Cell>& chain, model::Special power,
                                       const std::vector<Special>& specials, std::uint32_t seed = 1,
                                       bool sound = true) {
    // Later steps overwrite earlier ones: first the chainless pattern, then the chain's kind, then
    // the power on its first cell, then the other specials. All of it comes before startPlaying(),
    // while touch input is still dead.
    auto play = std::make_unique<PlayFixture>(PlayStart{.levels = listOf(makeLevel(1)), .seed = seed, .sound = sound});
    play->arrangeNoChains();
    for (const Cell& cell : chain) play->arrange(cell, kChain);
    play->arrange(chain.front(), kChain, power);
    // The piece keeps the kind it has by now, so a special outside the chain cannot be linked to
    // it by kind.
    for (const Special& special : specials)
        play->arrange(special.cell, play->pieceAt(special.cell)->contents().kind, special.special);
    play->startPlaying();
    return play;
}

bool isSpecial(const std::vector<Special>& specials, Cell cell) {
    return std::any_of(specials.begin(), specials.end(), [cell](const Special& s) { return s.cell == cell; });
}

std::set<Cell> asSet(const std::vector<Cell>& cells) { return {cells.begin(), cells.end()}; }

struct AreaCase {
    const char* name;
    std::vector<Cell> chain;
    std::vector<Special> specials;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const AreaCase& area, std::ostream* out) { *out << area.name; }

class AreaPower : public ::testing::TestWithParam<AreaCase> {};

TEST_P(AreaPower, ClearsThePlainPiecesOfItsBlockAndLeavesSpecialOnesAlone) {
    const AreaCase& c = GetParam();
    auto play = boardWith(c.chain, kArea, c.specials);
    const Cell centre = c.chain.front();
    // In the middle case the block has 9 cells, 7 without the two specials, and the chain adds
    // (3,6): 8 pieces, 80 points. At the corner only 4 cells of the block are on the board, and
    // (0,2) makes it 5 pieces, 50 points.
    const std::set<Cell> block = cellsWhere([&](Cell cell) {
        return std::abs(cell.column - centre.column) <= 1 && std::abs(cell.height - centre.height) <= 1 &&
               !isSpecial(c.specials, cell);
    });
    const std::set<Cell> expected = unite(asSet(c.chain), block);

    // Handles follow the pieces themselves. After the clear a special may have dropped to a lower
    // height, where a lookup by its old cell would find another piece.
    std::vector<engine::ObjectHandle> untouched;
    for (const Special& special : c.specials) untouched.push_back(play->pieceAt(special.cell)->gameObject().handle());

    const std::vector<Cell> cleared = play->cellsClearedBy([&] { play->drag(c.chain); });
    EXPECT_EQ(asSet(cleared), expected);
    EXPECT_EQ(play->playState().levelInPlay.score().points(), 10 * static_cast<int>(expected.size()));
    EXPECT_EQ(play->app().audio().playCount("power_area"), 1);
    for (std::size_t i = 0; i < untouched.size(); ++i) {
        const Piece* piece = Piece::of(untouched[i]);
        ASSERT_NE(piece, nullptr) << "special piece " << i << " was cleared";
        EXPECT_EQ(piece->contents().special, c.specials[i].special);
    }
}

// The last argument makes the case names part of the test names, so they may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(PlayScene, AreaPower,
                         ::testing::Values(AreaCase{"InTheMiddleNextToFrozenAndPowerPieces",
                                                    {{3, 4}, {3, 5}, {3, 6}},
                                                    {{{2, 3}, kFrozen}, {{4, 3}, kLine}}},
                                           AreaCase{"AtTheCorner", {{0, 0}, {0, 1}, {0, 2}}, {}}),
                         [](const ::testing::TestParamInfo<AreaCase>& param) { return std::string(param.param.name); });

TEST(PlayScene, LinePowerClearsThePlainPiecesOfItsColumnOrOfItsRowAboutEquallyOften) {
    const std::vector<Cell> chain{{3, 4}, {4, 5}, {5, 4}};
    const std::vector<Special> specials{{{3, 0}, kFrozen}, {{0, 4}, kFrozen}, {{6, 4}, kArea}};
    // Column 3 without its frozen piece is 8 cells, and (4,5) and (5,4) of the chain make it 10.
    const std::set<Cell> column =
        unite(asSet(chain), cellsWhere([&](Cell cell) { return cell.column == 3 && !isSpecial(specials, cell); }));
    // Row 4 without its two specials is 5 cells, and (4,5) makes it 6. The two sets differ, so the
    // cleared cells tell which way the power went.
    const std::set<Cell> row =
        unite(asSet(chain), cellsWhere([&](Cell cell) { return cell.height == 4 && !isSpecial(specials, cell); }));
    int columns = 0;
    int rows = 0;
    // The seed is all that differs between the rounds, so the direction has to come from it. Fixed
    // seeds keep the split the same from run to run, and at least 3 of 12 each way is a loose
    // bound on "about equally often".
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        auto play = boardWith(chain, kLine, specials, seed);
        const std::set<Cell> cleared = asSet(play->cellsClearedBy([&] { play->drag(chain); }));
        if (cleared == column)
            ++columns;
        else if (cleared == row)
            ++rows;
        else
            ADD_FAILURE() << "cleared " << cleared.size() << " cells, neither the column nor the row";
        EXPECT_EQ(play->playState().levelInPlay.score().points(), 10 * static_cast<int>(cleared.size()));
        EXPECT_EQ(play->app().audio().playCount("power_line"), 1);
    }
    EXPECT_GE(columns, 3);
    EXPECT_GE(rows, 3);
}

TEST(PlayScene, CrossPowerClearsItsWholeColumnAndSetsOffThePowerPieceInIt) {
    const std::vector<Cell> chain{{3, 4}, {2, 5}, {1, 6}};
    // In the cross's column a frozen piece and an area power; in its row a
    // frozen piece and a line power, which the row part leaves alone.
    const Cell area{3, 7};
    const std::vector<Special> specials{{{3, 0}, kFrozen}, {area, kArea}, {{0, 4}, kFrozen}, {{6, 4}, kLine}};
    auto play = boardWith(chain, kCross, specials);

    // The column is taken whole, specials included, unlike the row below, which leaves its
    // specials out.
    const std::set<Cell> column = cellsWhere([](Cell cell) { return cell.column == 3; });
    const std::set<Cell> row = cellsWhere([&](Cell cell) { return cell.height == 4 && !isSpecial(specials, cell); });
    const std::set<Cell> areaBlock = cellsWhere([&](Cell cell) {
        return std::abs(cell.column - area.column) <= 1 && std::abs(cell.height - area.height) <= 1 &&
               !isSpecial(specials, cell);
    });
    // Column 3 gives 9 cells, the row 4 more, the chain (2,5) and (1,6), and the area block the 6
    // cells beside the column at heights 6 to 8: 21 pieces, 210 points. The area piece itself is
    // in the set through the column.
    const std::set<Cell> expected = unite(unite(unite(asSet(chain), column), row), areaBlock);

    const std::vector<Cell> cleared = play->cellsClearedBy([&] { play->drag(chain); });
    EXPECT_EQ(asSet(cleared), expected);
    // Pieces marked by both powers score once.
    EXPECT_EQ(play->playState().levelInPlay.score().points(), 10 * static_cast<int>(expected.size()));
    EXPECT_EQ(play->app().audio().playCount("power_cross"), 1);
    EXPECT_EQ(play->app().audio().playCount("power_area"), 1);
    EXPECT_EQ(play->app().audio().playCount("thaw"), 0) << "the frozen piece of the column is cleared, not thawed";
    // The board has settled by now, so no entry is null and the lambdas may dereference. The
    // counts cover the refilled pieces too: one frozen and one line piece must remain, those of
    // row 4.
    const auto listed = play->pieces();
    EXPECT_EQ(std::count_if(listed.begin(), listed.end(),
                            [](const Piece* piece) { return piece->contents().special == kFrozen; }),
              1);
    EXPECT_EQ(std::count_if(listed.begin(), listed.end(),
                            [](const Piece* piece) { return piece->contents().special == kLine; }),
              1);
}

TEST(PlayScene, PieceClearedByAPowerShowsThePlusTenEffect) {
    const std::vector<Cell> chain{{3, 4}, {3, 5}, {3, 6}};
    auto play = boardWith(chain, kArea, {});
    // (2,3) is a corner of the block around (3,4) and not in the chain, so only the power can
    // clear it.
    const engine::ObjectHandle neighbour = play->pieceAt({2, 3})->gameObject().handle();
    play->drag(chain);
    play->app().step();
    // The effect is a child of the cleared piece, so the piece has to exist still when it is
    // looked up; that is why the test steps a single frame and does not wait for the board to
    // settle.
    ASSERT_TRUE(neighbour);
    EXPECT_NE(neighbour->findChild("score_plus10"), nullptr);
}

TEST(PlayScene, WithSoundOffNothingIsHeardButPowersThawsAndTheLossStillHappen) {
    // A cross power, a frozen member that thaws and a frozen piece the cross clears.
    const std::vector<Cell> chain{{3, 4}, {3, 5}, {2, 5}, {3, 6}};
    auto play = std::make_unique<PlayFixture>(PlayStart{.levels = listOf(makeLevel(1)), .sound = false});
    play->arrangeNoChains();
    for (const Cell& cell : chain) play->arrange(cell, kChain);
    play->arrange({3, 4}, kChain, kCross);
    play->arrange({2, 5}, kChain, kFrozen);
    // Frozen under its own kind and outside the chain, this piece can be reached only by the
    // column part of the cross.
    play->arrange({3, 1}, play->pieceAt({3, 1})->contents().kind, kFrozen);
    play->startPlaying();

    const std::vector<Cell> cleared = play->cellsClearedBy([&] { play->drag(chain); });
    // (2,5) is not among the 15: it is a frozen member of the chain and lies in neither column 3
    // nor row 4.
    EXPECT_EQ(cleared.size(), 9u + 6u) << "column 3 and the rest of row 4";
    EXPECT_EQ(play->playState().levelInPlay.score().points(), 10 * static_cast<int>(cleared.size()));
    EXPECT_EQ(play->pieceAt({2, 5})->contents().special, model::Special::Plain);
    // Runs on until the level is lost, so that the silence checked below covers the loss as well
    // as the powers.
    play->app().stepSeconds(60.0f);
    EXPECT_TRUE(play->object("GameOverUI")->activeSelf());
    // The message is evaluated only when the check fails, and then the list has an entry, so
    // front() is never called on an empty one.
    EXPECT_TRUE(play->app().audio().calls().empty()) << play->app().audio().calls().front().clip;
}

}  // namespace
}  // namespace orchard::game::test
