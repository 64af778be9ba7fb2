// 2D physics through our engine: the board's columns, queries at the finger,
// contact delivery and bodies following their objects.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/BoxCollider2D.h"
#include "engine/Contact.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "Recorder.h"

namespace orchard::engine::test {
namespace {

// The spacing is uneven, from 0.65 between columns 1 and 2 to 0.68 around column 3. Pieces are
// about 0.66 across, so some neighbouring columns have a gap and others touch.
constexpr std::array<float, 7> kColumnX{-2.0f, -1.33f, -0.68f, 0.0f, 0.68f, 1.36f, 2.02f};

// Drops 63 pieces above the board when constructed; the tests then step the app until they have
// fallen as far as needed. Pieces are held by handle, so one that has been destroyed reads as
// empty instead of dangling.
struct Board {
    headless::HeadlessApp app{fixtureOptions("board")};
    /// pieces[column][height]
    std::array<std::array<ObjectHandle, 9>, 7> pieces;

    Board() {
        // The first step loads the scene; before it there is neither a board object nor a fruit
        // template to find.
        app.step();
        World& world = app.world();
        GameObject& board = objectNamed(world, "board");
        const GameObject& fruit = *world.findTemplate("fruit");
        for (std::size_t i = 0; i < 7; ++i) {
            for (std::size_t j = 0; j < 9; ++j) {
                GameObject& piece = world.instantiate(fruit);
                piece.setName("fruit");
                piece.setParent(&board, true);
                // Set after the parent, so the position is in the board's space. Heights start 0.9
                // apart, more than the 0.66 diameter, so the pieces fall separately: height 0
                // starts at 6.5 and height 8 at 13.7.
                piece.setLocalPosition({kColumnX[i], 6.5f + 0.9f * static_cast<float>(j), -1.0f});
                pieces[i][j] = piece.handle();
            }
        }
    }
};

TEST(Physics, SixtyThreePiecesDroppedIntoSevenColumnsComeToRestInOrder) {
    Board board;
    board.app.stepSeconds(4.0f);
    for (std::size_t i = 0; i < 7; ++i) {
        float below = 0.0f;
        for (std::size_t j = 0; j < 9; ++j) {
            const GameObject* piece = board.pieces[i][j].get();
            ASSERT_NE(piece, nullptr);
            const Vec3 local = piece->localPosition();
            // The x position must match to float precision, as the pieces may only move
            // vertically.
            EXPECT_FLOAT_EQ(local.x, kColumnX[i]) << "column " << i << " height " << j;
            if (j == 0) {
                // Floor top at world y -4.1 is local -3.1.
                EXPECT_NEAR(local.y, -3.1f + 0.33f, 0.02f) << "column " << i;
            } else {
                // Resting on the piece below: one diameter up, less the physics engine's slop.
                EXPECT_NEAR(local.y - below, 0.66f, 0.03f) << "column " << i << " height " << j;
            }
            // Each piece is measured against the one beneath it, not against a fixed height, so
            // the small overlaps of a tall stack do not add up: eight of up to 0.03 could reach
            // 0.24 at the top.
            below = local.y;
            EXPECT_LT(piece->getComponent<Rigidbody2D>()->velocity().length(), 0.05f);
            EXPECT_FLOAT_EQ(local.z, -1.0f);
        }
    }
}

// Counts only pieces that still exist; an emptied handle is skipped, so a full column gives at
// most 9 and one with a destroyed piece at most 8.
int awakePieces(const Board& board, std::size_t column) {
    int awake = 0;
    for (const ObjectHandle& piece : board.pieces[column])
        if (piece) awake += piece->getComponent<Rigidbody2D>()->isAwake() ? 1 : 0;
    return awake;
}

TEST(Physics, RestingColumnsFallAsleepAndAColumnSettlesWhenAPieceBelowIsRemoved) {
    Board board;
    board.app.stepSeconds(4.0f);
    // Only some columns are checked. Columns 1 and 2, for instance, stand 0.65 apart, less than a
    // diameter, so their pieces press on each other.
    for (std::size_t column : {0u, 3u, 4u, 5u}) EXPECT_EQ(awakePieces(board, column), 0) << "column " << column;

    std::array<float, 9> restingHeights{};
    // Taken before the removal, as these are the heights the remaining pieces should inherit.
    for (std::size_t j = 0; j < 9; ++j) restingHeights[j] = board.pieces[3][j]->localPosition().y;
    const float neighbourTop = board.pieces[4][8]->localPosition().y;

    board.app.world().destroy(*board.pieces[3][0].get());
    // A single step, so the count below sees the column just woken and not yet settled again.
    board.app.step();
    EXPECT_EQ(awakePieces(board, 3), 8) << "removing the bottom piece wakes the column above it";
    EXPECT_EQ(awakePieces(board, 4), 0);
    board.app.stepSeconds(3.0f);
    // Each piece should end where the one below it used to rest: piece 1 moves from about -2.11 to
    // about -2.77, the old place of piece 0.
    for (std::size_t j = 1; j < 9; ++j)
        EXPECT_NEAR(board.pieces[3][j]->localPosition().y, restingHeights[j - 1], 0.03f) << "height " << j;
    EXPECT_FLOAT_EQ(board.pieces[4][8]->localPosition().y, neighbourTop) << "other columns stay where they rest";
    EXPECT_EQ(awakePieces(board, 3), 0) << "the column falls asleep again";
}

TEST(Physics, ColumnOfPiecesWithFrozenXFallsAsleepOnceAtRest) {
    // Sleeping bodies cost the physics step nothing; cancelling the x velocity
    // of a frozen body must not keep waking it.
    headless::HeadlessApp app(fixtureOptions("board"));
    app.step();
    World& world = app.world();
    GameObject& board = objectNamed(world, "board");
    std::array<ObjectHandle, 9> column;
    // One column alone, so no neighbour can touch it and keep it awake.
    for (std::size_t j = 0; j < column.size(); ++j) {
        GameObject& piece = world.instantiate(*world.findTemplate("fruit"));
        piece.setParent(&board, true);
        piece.setLocalPosition({0.0f, 6.5f + 0.9f * static_cast<float>(j), -1.0f});
        column[j] = piece.handle();
    }
    app.stepSeconds(5.0f);
    for (std::size_t j = 0; j < column.size(); ++j) {
        const Vec2 velocity = column[j]->getComponent<Rigidbody2D>()->velocity();
        EXPECT_EQ(velocity.x, 0.0f) << "height " << j;
        // Compared with exact zero on purpose: a body that rests but is awake may still carry a
        // tiny velocity, which a tolerance would let through.
        EXPECT_EQ(velocity.y, 0.0f) << "height " << j << " is still awake";
    }
}

TEST(Physics, PointQueryFindsTheColliderUnderTheFingerButNeverAnInactiveObject) {
    Board board;
    board.app.stepSeconds(3.0f);
    PhysicsWorld& physics = board.app.engine().physics();
    GameObject* bottomOfColumn3 = board.pieces[3][0].get();
    // Copied by value while the piece is active, so the same point can be queried again after it
    // is hidden.
    const Vec2 at = bottomOfColumn3->worldPosition().xy();
    EXPECT_EQ(physics.overlapPoint(at), bottomOfColumn3);
    // Columns 3 and 4 are 0.68 apart, so 0.34 is the midpoint; it lies just outside the piece's
    // radius of 0.33.
    EXPECT_EQ(physics.overlapPoint({at.x + 0.34f, at.y}), nullptr) << "the gap between columns";

    // No step is run between the change and the query, so hiding an object must take effect on
    // queries at once.
    bottomOfColumn3->setActive(false);
    EXPECT_EQ(physics.overlapPoint(at), nullptr);

    GameObject& pause = objectNamed(board.app.world(), "pause");
    // The pause object starts inactive; this first query shows the point is empty until it is
    // switched on.
    EXPECT_EQ(physics.overlapPoint({2.0f, 4.0f}), nullptr);
    pause.setActive(true);
    EXPECT_EQ(physics.overlapPoint({2.0f, 4.0f}), &pause);
}

// Two colliders over one point, as a panel over the board or a button over a
// falling piece. The press belongs to the one the player sees in front.
struct Overlap {
    // Printed with a failed check to tell which case broke.
    const char* why;
    std::optional<int> sortingOrderA;  // none: no renderer
    float zA;
    std::optional<int> sortingOrderB;
    float zB;
    // Defaults to false so that only the case that needs it has to give it.
    bool disableRendererA = false;
};

TEST(Physics, PointQueryReturnsTheColliderDrawnInFrontWhereSeveralOverlap) {
    // Object a is the expected winner in every row, and except in the second its z is farther, so
    // z alone would pick b. In the last row a has order 2 against 1; if its disabled renderer were
    // ignored it would count as 0 and lose.
    const Overlap cases[] = {
        {"a higher sorting order wins over a nearer z", 50, 0.0f, 0, -8.0f},
        {"with equal sorting orders the nearer (smaller z) wins", 3, -1.0f, 3, 0.5f},
        {"an object without a renderer counts as order 0", std::nullopt, 0.0f, -1, -5.0f},
        {"a renderer switched off still places its object", 2, 0.0f, 1, -5.0f, true},
    };
    for (const Overlap& c : cases) {
        // Both creation orders, so the physics engine's own order cannot decide.
        for (const bool aFirst : {true, false}) {
            // A new app for each round, so no collider from an earlier one lies under the point.
            headless::HeadlessApp app;
            World& world = app.world();
            // Both objects share x and y and differ only in z and order. Without an order no
            // SpriteRenderer is added at all, which is a different case from one that is disabled.
            const auto make = [&world](const char* name, std::optional<int> order, float z, bool disable) {
                GameObject& object = world.createObject(name);
                object.setLocalPosition({0.0f, 0.0f, z});
                if (order) {
                    auto& sprite = object.addComponent<SpriteRenderer>();
                    sprite.sortingOrder = *order;
                    sprite.setEnabled(!disable);
                }
                object.addComponent<BoxCollider2D>();
                return &object;
            };
            GameObject* a = nullptr;
            GameObject* b = nullptr;
            if (aFirst) {
                a = make("a", c.sortingOrderA, c.zA, c.disableRendererA);
                b = make("b", c.sortingOrderB, c.zB, false);
            } else {
                b = make("b", c.sortingOrderB, c.zB, false);
                a = make("a", c.sortingOrderA, c.zA, c.disableRendererA);
            }
            app.step();
            EXPECT_EQ(app.engine().physics().overlapPoint({0.1f, -0.2f}), a)
                << c.why << (aFirst ? "" : ", made second");
            // Hiding a must reveal b. This also proves that b covered the point all along, so the
            // check above was a real choice between two.
            a->setActive(false);
            EXPECT_EQ(app.engine().physics().overlapPoint({0.1f, -0.2f}), b)
                << c.why << ": the one behind once it hides";
        }
    }
}

TEST(Physics, BodyFollowsItsObjectWhenCodeMovesIt) {
    Board board;
    board.app.stepSeconds(2.0f);
    GameObject* piece = board.pieces[0][0].get();
    // The x stays that of column 0, so the frozen axis agrees with the new place. Height 3.0 is
    // above a settled column, whose top piece rests near world y 1.5.
    piece->setWorldPosition({-2.0f, 3.0f, -1.0f});
    // Queried before any step: the body must already be where the object was put.
    EXPECT_EQ(board.app.engine().physics().overlapPoint({-2.0f, 3.0f}), piece);
    board.app.step();
    EXPECT_LT(piece->worldPosition().y, 3.0f) << "falls from where it was put";
    // One frame of falling is less than 0.1. A lower value would mean the body had kept its old
    // place or speed.
    EXPECT_GT(piece->worldPosition().y, 2.9f);
}

// Creates one body for each contact it counts, so the test can compare the growth in bodies with
// the number of contacts.
class ContactProbe : public Component {
public:
    int contacts = 0;
    bool sawStepping = false;
    void onCollisionEnter(const Contact& contact) override {
        // Contacts with other pieces are left out before anything is counted or created.
        if (contact.other().name() != "root") return;
        ++contacts;
        // Stays true once set, so a single callback during the step is not hidden by later ones.
        sawStepping = sawStepping || physics().isStepping();
        // Legal only outside the physics engine's step.
        GameObject& spark = world().createObject("spark");
        spark.addComponent<Rigidbody2D>();
        gameObject().getComponent<Rigidbody2D>()->addForce({0.0f, 30.0f});
    }
};

TEST(Physics, ContactCallbackArrivesAfterTheStepAndMayMakeBodies) {
    Board board;
    GameObject* piece = board.pieces[2][0].get();
    auto& probe = piece->addComponent<ContactProbe>();
    // Read after the probe is attached but before the first contact, so the sparks account for the
    // whole difference.
    const std::size_t bodiesBefore = board.app.engine().physics().bodyCount();
    board.app.stepSeconds(2.0f);
    EXPECT_GE(probe.contacts, 1);
    EXPECT_FALSE(probe.sawStepping);
    EXPECT_EQ(board.app.engine().physics().bodyCount(), bodiesBefore + static_cast<std::size_t>(probe.contacts));
}

TEST(Physics, VelocityCanBeReadAndSetAndInactiveBodiesStayPut) {
    headless::HeadlessApp app(fixtureOptions("board"));
    app.step();
    World& world = app.world();
    GameObject& ball = world.instantiate(*world.findTemplate("fruit"), {0.0f, 0.0f, 0.0f}, 0.0f);
    auto* body = ball.getComponent<Rigidbody2D>();
    body->gravityScale = 0.0f;
    body->freezePositionX = false;
    // Called after the fields are changed and before the velocity is set. With x still frozen, the
    // sideways velocity would be cancelled.
    body->applySettings();
    body->setVelocity({1.0f, 0.0f});
    app.stepSeconds(1.0f);
    // One unit per second for one second; the tolerance of 0.05 is the distance covered in three
    // frames of 1/60 s.
    EXPECT_NEAR(ball.worldPosition().x, 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(body->velocity().x, 1.0f);

    ball.setActive(false);
    app.stepSeconds(1.0f);
    // A body that kept moving while inactive would be near 2.0 by now.
    EXPECT_NEAR(ball.worldPosition().x, 1.0f, 0.05f);
}

}  // namespace
}  // namespace orchard::engine::test
