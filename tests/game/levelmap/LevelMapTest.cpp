// The level map on the real "select_map" scene: the level list it reads, the
// pages and places of the nodes, their numbers and pictures, and the level
// the select starts with.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/SpriteRenderer.h"
#include "game/core/LevelSetup.h"
#include "game/levelmap/LevelMap.h"
#include "game/levelmap/LevelMapPager.h"
#include "game/levelmap/LevelNode.h"
#include "game/levels/LevelFile.h"
#include "SelectMapFixture.h"

namespace orchard::game::test {
namespace {

// Reads the levels in child order, so comparing with range() checks the order of the nodes as well
// as their number. Each child of a page must carry a LevelNode, as the result is used without a
// null check.
std::vector<int> levelsOnPage(SelectMapFixture& map, int page) {
    std::vector<int> levels;
    for (const engine::GameObject* node : map.object("page" + std::to_string(page)).children())
        levels.push_back(node->getComponent<LevelNode>()->level);
    return levels;
}

// Both ends are included: range(81, 84) gives 81, 82, 83, 84. A `last` below `first` gives an
// empty list.
std::vector<int> range(int first, int last) {
    std::vector<int> levels;
    for (int level = first; level <= last; ++level) levels.push_back(level);
    return levels;
}

TEST(LevelNode, ConstructsWithLevelZeroUnlocked) {
    const LevelNode node;
    EXPECT_EQ(node.level, 0);
    EXPECT_FALSE(node.locked);
}

// Passing nullopt means no level list file exists before the first frame. The 84 default levels
// fill five pages of 16, which is 80, and leave 4 for the sixth.
TEST(LevelMap, FirstStartWritesTheDefaultListAndPlacesItsNodesOnSixPages) {
    SelectMapFixture map(std::nullopt);
    ASSERT_TRUE(std::filesystem::exists(map.levelFile()));
    LevelFile file;
    file.path = map.levelFile();
    EXPECT_EQ(file.load().size(), 84u);
    ASSERT_TRUE(map.gameSession().levelMap);
    EXPECT_EQ(map.gameSession().levelMap->size(), 84u);

    EXPECT_EQ(levelsOnPage(map, 0), range(1, 16));
    EXPECT_EQ(levelsOnPage(map, 1), range(17, 32));
    EXPECT_EQ(levelsOnPage(map, 4), range(65, 80));
    EXPECT_EQ(levelsOnPage(map, 5), range(81, 84));

    EXPECT_EQ(map.picture(1), "level_node_0");
    EXPECT_TRUE(map.node(1).child(0)->activeSelf()) << "level 1 shows its number";
    // Picks the edges: the first locked level, the last node of page 0, the first of page 1 and
    // the last level of all.
    for (const int level : {2, 16, 17, 84}) {
        EXPECT_EQ(map.picture(level), "level_node_locked") << level;
        EXPECT_FALSE(map.node(level).child(0)->activeSelf()) << "a locked level shows no number: " << level;
        EXPECT_TRUE(map.node(level).getComponent<LevelNode>()->locked) << level;
    }
    EXPECT_FALSE(map.node(1).getComponent<LevelNode>()->locked);
    EXPECT_EQ(map.gameSession().currentLevel, 1);
}

// The position is local to the page object, so nodes in the same slot of different pages have
// equal values.
struct Place {
    int level;
    int page;
    engine::Vec3 position;
};

// The slot on a page is (level - 1) % 16, filled row by row. Columns start at x = -2.56 and lie
// 0.88 apart; rows go down by 1.04 from y = 0. Level 11 has slot 10, so column 2 and row 2: x =
// -2.56 + 2 * 0.88 = -0.8 and y = -2 * 1.04 = -2.08.
TEST(LevelMap, PlacesEachNodeInFourColumnsAndFourRowsOfItsPage) {
    SelectMapFixture map(std::nullopt);
    const std::vector<Place> places = {
        {1, 0, {-2.56f, 0.0f, 0.0f}},   {2, 0, {-1.68f, 0.0f, 0.0f}},   {3, 0, {-0.8f, 0.0f, 0.0f}},
        {4, 0, {0.08f, 0.0f, 0.0f}},    {5, 0, {-2.56f, -1.04f, 0.0f}}, {11, 0, {-0.8f, -2.08f, 0.0f}},
        {16, 0, {0.08f, -3.12f, 0.0f}}, {17, 1, {-2.56f, 0.0f, 0.0f}},  {50, 3, {-1.68f, 0.0f, 0.0f}},
        {84, 5, {0.08f, 0.0f, 0.0f}},
    };
    for (const Place& place : places) {
        const engine::GameObject& node = map.node(place.level);
        EXPECT_EQ(node.parent()->name(), "page" + std::to_string(place.page)) << place.level;
        const engine::Vec3 at = node.localPosition();
        // Compared with a small tolerance, since positions computed in float need not match the
        // decimal literals exactly.
        EXPECT_NEAR(at.x, place.position.x, 1e-5f) << place.level;
        EXPECT_NEAR(at.y, place.position.y, 1e-5f) << place.level;
        EXPECT_NEAR(at.z, place.position.z, 1e-5f) << place.level;
    }
}

// The node's first child shows the ones digit, and that digit's own first child shows the tens.
// Level 12 is thus "digit_2" with "digit_1" below it in the hierarchy. Hiding the ones digit of a
// locked level hides the tens with it.
TEST(LevelMap, ShowsOneDigitUpToNineAndTwoFromTen) {
    SelectMapFixture map(levelsOpenTo(12));
    const engine::GameObject& nine = *map.node(9).child(0);
    EXPECT_TRUE(nine.activeSelf());
    EXPECT_EQ(nine.getComponent<engine::SpriteRenderer>()->sprite.name, "digit_9");
    EXPECT_FALSE(nine.child(0)->activeSelf()) << "no tens digit below 10";
    EXPECT_FLOAT_EQ(nine.localPosition().x, 0.0f) << "a single digit stays centred";

    const engine::GameObject& ten = *map.node(10).child(0);
    EXPECT_TRUE(ten.activeSelf());
    EXPECT_EQ(ten.getComponent<engine::SpriteRenderer>()->sprite.name, "digit_0");
    EXPECT_TRUE(ten.child(0)->activeSelf());
    EXPECT_EQ(ten.child(0)->getComponent<engine::SpriteRenderer>()->sprite.name, "digit_1");
    // With two digits the ones digit moves to the right, which makes room for the tens.
    EXPECT_FLOAT_EQ(ten.localPosition().x, 0.08f);
    EXPECT_FLOAT_EQ(ten.localPosition().y, nine.localPosition().y) << "only x moves";

    const engine::GameObject& twelve = *map.node(12).child(0);
    EXPECT_EQ(twelve.getComponent<engine::SpriteRenderer>()->sprite.name, "digit_2");
    EXPECT_EQ(twelve.child(0)->getComponent<engine::SpriteRenderer>()->sprite.name, "digit_1");
    EXPECT_FALSE(map.node(13).child(0)->activeSelf()) << "level 13 is locked";
}

TEST(LevelMap, PictureOfAnOpenNodeFollowsItsStars) {
    LevelList levels = levelsOpenTo(6);
    // One value for each of levels 1 to 6: the valid range 0 to 3, then one value above it and one
    // below. Level 7 stays locked and shows the lock picture.
    const int stars[] = {0, 1, 2, 3, 7, -1};
    for (int i = 0; i < 6; ++i) levels[static_cast<std::size_t>(i)]->stars = stars[i];
    SelectMapFixture map(std::move(levels));
    EXPECT_EQ(map.picture(1), "level_node_0");
    EXPECT_EQ(map.picture(2), "level_node_1");
    EXPECT_EQ(map.picture(3), "level_node_2");
    EXPECT_EQ(map.picture(4), "level_node_3");
    // Stars outside 0 to 3 keep the template's own picture.
    EXPECT_EQ(map.picture(5), "level_node_0");
    EXPECT_EQ(map.picture(6), "level_node_0");
    EXPECT_EQ(map.picture(7), "level_node_locked");
}

TEST(LevelMap, EnteringStartsTheHighestOpenLevelWithTheListJustRead) {
    SelectMapFixture map(levelsOpenTo(5));
    EXPECT_EQ(map.gameSession().currentLevel, 5);
    EXPECT_EQ(map.pendingScene(), "play");
    EXPECT_EQ(map.playState().level, 5);
    ASSERT_TRUE(map.playState().levels);
    // Compares the pointers, not the contents: both must refer to one list, so that a change made
    // through one is seen through the other.
    EXPECT_EQ(map.playState().levels, map.gameSession().levelMap) << "the play state shares the level map's list";
    // The list is indexed from 0, so [4] is level 5, the last open one, and [5] is level 6.
    EXPECT_FALSE((*map.playState().levels)[4]->locked);
    EXPECT_TRUE((*map.playState().levels)[5]->locked);

    // The requested scene is applied in the next frame; until then "select_map" is still the
    // active one.
    map.app().step();
    EXPECT_EQ(map.app().engine().scenes().activeScene(), "play");
    EXPECT_EQ(map.playState().targetScore, 900) << "level 5's record is in play";
}

// Six pages of 16 hold 96 nodes, so of the 100 levels in this list 97 to 100 get none. With level
// 100 as the only open level, the select finds nothing it can start.
TEST(LevelMap, LevelsPastTheSixthPageStayInTheListWithoutANodeAndAreNotStarted) {
    LevelList levels = levelsOpenTo(0);
    for (int level = 85; level <= 100; ++level) {
        auto extra = std::make_shared<LevelRecord>(*levels.back());
        // Copying a record copies its fruitKinds pointer, not the set. Without a set of its own,
        // each extra record would share the one of level 84.
        extra->fruitKinds = std::make_shared<FruitSet>(*extra->fruitKinds);
        extra->level = level;
        extra->locked = level != 100;
        levels.push_back(extra);
    }
    // levelsOpenTo(0) unlocks nothing itself, but the default table already has level 1 open. Left
    // open, it would be started.
    levels[0]->locked = true;
    SelectMapFixture map(std::move(levels));
    ASSERT_TRUE(map.gameSession().levelMap);
    EXPECT_EQ(map.gameSession().levelMap->size(), 100u);
    EXPECT_EQ(levelsOnPage(map, 5), range(81, 96));
    EXPECT_EQ(map.gameSession().currentLevel, 0) << "only level 100 is open, and it has no node";
    EXPECT_EQ(map.pendingScene(), "") << "no play scene without a level record";
    EXPECT_FALSE(map.playState().levels);
}

}  // namespace
}  // namespace orchard::game::test
