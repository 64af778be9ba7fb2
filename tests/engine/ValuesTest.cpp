// Placement math, the camera's screen mapping and the random source.

#include <gtest/gtest.h>

#include <array>
#include <map>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "Recorder.h"

namespace orchard::engine::test {
namespace {

// The tolerance is absolute, so an expected zero still passes with a tiny rounding residue, which
// EXPECT_FLOAT_EQ would reject.
void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(Transform, WorldPlacementComposesParentsScaleRotationAndPosition) {
    headless::HeadlessApp app(fixtureOptions());
    World& world = app.world();
    GameObject& board = world.createObject("board");
    board.setLocal({{1.0f, 2.0f, 0.5f}, 90.0f, {2.0f, 2.0f, 1.0f}});
    GameObject& piece = world.createObject("piece", &board);
    piece.setLocalPosition({1.0f, 0.0f, -1.0f});
    // Scale applies first, then rotation, then position: (1, 0) doubles to (2, 0), a quarter turn
    // counterclockwise makes it (0, 2), and adding (1, 2) gives (1, 4). Depth is -1 + 0.5.
    expectNear(piece.worldPosition(), {1.0f, 4.0f, -0.5f});
    EXPECT_FLOAT_EQ(piece.worldRotation(), 90.0f);
    expectNear(piece.worldScale(), {2.0f, 2.0f, 1.0f});

    // The same chain run backwards: (3, 2) less (1, 2) is (2, 0), turned back it is (0, -2), and
    // halved it is (0, -1).
    piece.setWorldPosition({3.0f, 2.0f, 0.0f});
    expectNear(piece.localPosition(), {0.0f, -1.0f, -0.5f});
}

TEST(Transform, ReparentingKeepsTheWorldPlacementOrTheLocalOne) {
    headless::HeadlessApp app(fixtureOptions());
    World& world = app.world();
    GameObject& board = world.createObject("board");
    board.setLocal({{0.0f, -1.0f, 0.0f}, 0.0f, {0.5f, 0.5f, 1.0f}});
    GameObject& piece = world.createObject("piece");
    piece.setLocal({{2.0f, 3.0f, -1.0f}, 45.0f, {1.0f, 1.0f, 1.0f}});

    // With true the local values are recomputed against the new parent: scale 1 / 0.5 = 2, and
    // position (2 - 0, 3 + 1) / 0.5 = (4, 8).
    piece.setParent(&board, true);
    expectNear(piece.worldPosition(), {2.0f, 3.0f, -1.0f});
    EXPECT_FLOAT_EQ(piece.worldRotation(), 45.0f);
    expectNear(piece.worldScale(), {1.0f, 1.0f, 1.0f});
    expectNear(piece.localScale(), {2.0f, 2.0f, 1.0f});

    // With false the local values stay as they were, so the (4, 8) worked out under the board now
    // counts from the world's origin.
    piece.setParent(nullptr, false);
    expectNear(piece.localPosition(), {4.0f, 8.0f, -1.0f});
    // An object under itself would make a loop that no walk up the parents could leave.
    EXPECT_THROW(board.setParent(&board), std::logic_error);
}

TEST(Transform, DescendantsFollowEveryMoveOfAnAncestorAfterTheirPlacementWasRead) {
    headless::HeadlessApp app(fixtureOptions());
    World& world = app.world();
    GameObject& board = world.createObject("board");
    GameObject& piece = world.createObject("piece", &board);
    GameObject& look = world.createObject("look", &piece);
    look.setLocalPosition({0.0f, 1.0f, 0.0f});
    // Reading the placement before the moves matters: a remembered result that was not refreshed
    // would show in the checks below.
    expectNear(look.worldPosition(), {0.0f, 1.0f, 0.0f});

    board.setLocalPosition({1.0f, 0.0f, 0.0f});
    expectNear(look.worldPosition(), {1.0f, 1.0f, 0.0f});
    // The turn takes look's offset (0, 1) to (1, 0), which added to the board's (1, 0) gives (2,
    // 0).
    piece.setLocalRotation(-90.0f);
    expectNear(look.worldPosition(), {2.0f, 0.0f, 0.0f});
    // Scaling the board stretches that offset to (2, 0) but leaves the board's own position alone,
    // hence 3.
    board.setLocalScale({2.0f, 2.0f, 1.0f});
    expectNear(look.worldPosition(), {3.0f, 0.0f, 0.0f});

    GameObject& other = world.createObject("other");
    other.setLocalPosition({0.0f, 5.0f, 0.0f});
    piece.setParent(&other, false);
    expectNear(look.worldPosition(), {1.0f, 5.0f, 0.0f});
    // The copy keeps piece's local placement but hangs under the board, so its child lands where
    // look was before the move to other.
    GameObject& copy = world.instantiate(piece, board);
    expectNear(copy.children().front()->worldPosition(), {3.0f, 0.0f, 0.0f});
}

TEST(Camera, MapsAPortraitScreenToTenUnitsOfHeight) {
    Camera camera;
    camera.setScreenSize(540, 960);
    // Ten units over 960 pixels is 96 pixels a unit, so half the width is 270 / 96 = 2.8125.
    // Screen y grows upwards from the bottom edge.
    const Vec2 topRight = camera.screenToWorld({540.0f, 960.0f});
    EXPECT_FLOAT_EQ(topRight.x, 2.8125f);
    EXPECT_FLOAT_EQ(topRight.y, 5.0f);
    EXPECT_EQ(camera.screenToWorld({270.0f, 480.0f}), (Vec2{0.0f, 0.0f}));

    camera.position = {1.0f, -2.0f};
    // The size is half the visible height, so the bottom edge lies at -2 - 2.5 = -4.5.
    camera.orthographicSize = 2.5f;
    const Vec2 world = camera.screenToWorld({100.0f, 700.0f});
    const Vec2 back = camera.worldToScreen(world);
    EXPECT_NEAR(back.x, 100.0f, 1e-3f);
    EXPECT_NEAR(back.y, 700.0f, 1e-3f);
    EXPECT_FLOAT_EQ(camera.screenToWorld({270.0f, 0.0f}).y, -4.5f);
}

TEST(Random, GivesTheSameSequenceForASeedOnEveryPlatform) {
    // mt19937 is fixed by the C++ standard; the range mapping is ours. These
    // values must never change, or seeded game tests change with them.
    Random random(42);
    std::array<int, 10> kinds{};
    for (int& kind : kinds) kind = random.range(0, 5);
    EXPECT_EQ(kinds, (std::array<int, 10>{2, 2, 1, 4, 1, 0, 0, 4, 0, 3}));
    // This range spans 3,000,000,000 values, more than a signed 32-bit int can hold, so its width
    // cannot be computed in one.
    EXPECT_EQ(random.range(-1000000000, 2000000000), -330008622);

    // Seeding again restarts the sequence, so the first draw is 2 once more.
    random.seed(42);
    EXPECT_EQ(random.range(0, 5), 2);
}

TEST(Random, StaysInItsRangeAndCoversIt) {
    Random random(7);
    std::map<int, int> seen;
    // The upper bound is exclusive: -2 to 46 makes 49 values, and 4900 draws give each about 100.
    // The fixed seed keeps the counts the same from run to run.
    for (int i = 0; i < 4900; ++i) ++seen[random.range(-2, 47)];
    EXPECT_EQ(seen.size(), 49u);
    EXPECT_EQ(seen.begin()->first, -2);
    EXPECT_EQ(seen.rbegin()->first, 46);
    for (const auto& [value, count] : seen) EXPECT_GT(count, 50) << value;
    // An empty or reversed range gives its lower bound.
    EXPECT_EQ(random.range(3, 3), 3);
    EXPECT_EQ(random.range(3, 1), 3);
}

}  // namespace
}  // namespace orchard::engine::test
