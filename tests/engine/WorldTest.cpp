// Lifecycle of objects and components: creation, start and frame steps,
// activation, copies and destruction, driven through the headless front end.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "Recorder.h"

namespace orchard::engine::test {
namespace {

using ::testing::ElementsAre;

// Each phase finishes for all objects before the next begins, so a start step can count on every
// awake step having run. Within a phase first comes before second, and second before the child
// under it.
TEST(World, SceneLoadRunsEveryCreationStepBeforeAnyStartStep) {
    headless::HeadlessApp app(fixtureOptions("lifecycle"));
    app.step();
    EXPECT_THAT(callLog(),
                ElementsAre("awake first", "awake second", "awake child", "sceneLoaded first", "sceneLoaded second",
                            "sceneLoaded child", "start first", "start second", "start child", "update first",
                            "update second", "update child", "draw first", "draw second", "draw child"));
}

TEST(World, ObjectSwitchedOnLaterStartsOnceBeforeItsFirstFrameAfterThat) {
    headless::HeadlessApp app(fixtureOptions("lifecycle"));
    app.step(3);
    // An index of -1 means the entry was not logged: panel is switched off in the scene, so three
    // frames pass without waking it.
    EXPECT_EQ(logIndex("awake panel"), -1);

    GameObject& panel = objectNamed(app.world(), "panel");
    // The first activation runs awake before setActive returns, while start waits for the next
    // frame.
    panel.setActive(true);
    EXPECT_EQ(callLog().back(), "awake panel");
    app.step();
    EXPECT_LT(logIndex("start panel"), logIndex("update panel"));

    panel.setActive(false);
    app.step();
    const int updatesWhileOff = logCount("update panel");
    EXPECT_EQ(updatesWhileOff, 1);
    panel.setActive(true);
    // One update came before the switch-off, none during it and two now, which makes three. Awake
    // and start are not repeated when an object comes back.
    app.step(2);
    EXPECT_EQ(logCount("awake panel"), 1);
    EXPECT_EQ(logCount("start panel"), 1);
    EXPECT_EQ(logCount("update panel"), 3);
}

TEST(World, FrameStepsRunOnlyForEnabledComponentsOfActiveObjects) {
    headless::HeadlessApp app(fixtureOptions("lifecycle"));
    app.step();
    // Two ways to stop the updates: switching second off also silences the child under it, while
    // first stays active and only its component is disabled.
    objectNamed(app.world(), "second").setActive(false);
    objectNamed(app.world(), "first").components()[0]->setEnabled(false);
    // Drops the entries of the first frame, so the counts below cover only the two frames that
    // follow.
    callLog().clear();
    app.step(2);
    EXPECT_EQ(logCount("update first"), 0);
    EXPECT_EQ(logCount("update second"), 0);
    EXPECT_EQ(logCount("update child"), 0);
}

TEST(World, CopyMadeDuringAFrameWakesAtOnceAndStartsBeforeItsFirstFrame) {
    headless::HeadlessApp app(fixtureOptions("lifecycle"));
    app.step();
    callLog().clear();
    World& world = app.world();
    GameObject& original = objectNamed(world, "first");
    GameObject& copy = world.instantiate(original);
    copy.setName("copy");
    // Only awake has run by the time instantiate returns. Start is left for the next frame.
    EXPECT_THAT(callLog(), ElementsAre("awake first"));
    app.step();
    // Renaming the copy does not change what its recorder writes, so original and copy both log as
    // "first". The one start belongs to the copy, and the two updates are one from each.
    EXPECT_EQ(logCount("start first"), 1);
    EXPECT_LT(logIndex("start first"), logIndex("update first"));
    EXPECT_EQ(logCount("update first"), 2);
}

TEST(World, CopyKeepsFieldsAndMovesReferencesIntoTheCopiedTree) {
    headless::HeadlessApp app(fixtureOptions("lifecycle"));
    app.step();
    World& world = app.world();
    GameObject& original = objectNamed(world, "second");
    auto* recorder = original.getComponent<Recorder>();
    // Changed after loading, so a copy built from the scene file instead of the live object would
    // carry the wrong tag.
    recorder->tag = "changed before copying";

    GameObject& copy = world.instantiate(original, Vec3{1.0f, 2.0f, 3.0f}, 90.0f);
    EXPECT_EQ(copy.getComponent<Recorder>()->tag, "changed before copying");
    ASSERT_EQ(copy.childCount(), 1u);
    // The child must be a new object of the same name, not the original's child shared by two
    // parents.
    EXPECT_NE(copy.child(0), original.child(0));
    EXPECT_EQ(copy.child(0)->name(), "child");
    EXPECT_EQ(copy.worldPosition(), (Vec3{1.0f, 2.0f, 3.0f}));
    EXPECT_FLOAT_EQ(copy.worldRotation(), 90.0f);
}

TEST(World, DestructionIsAppliedAtTheFramesRemovalPointAndEmptiesHandles) {
    headless::HeadlessApp app(fixtureOptions("lifecycle"));
    app.step();
    World& world = app.world();
    GameObject& second = objectNamed(world, "second");
    // Taken while the objects still exist. After the removal point the reference second no longer
    // refers to a live object, and only the handles may be asked.
    const ObjectHandle secondHandle = second.handle();
    const ObjectHandle childHandle = second.child(0)->handle();
    const ComponentHandle<Recorder> recorder = second.getComponentHandle<Recorder>();

    world.destroy(second);
    EXPECT_EQ(secondHandle.get(), &second) << "destruction waits for the removal point";
    callLog().clear();
    app.step();
    EXPECT_EQ(logCount("update second"), 0) << "no more steps once destruction is due";
    // Destroying a parent takes its children along, and the child's destroy step still runs.
    EXPECT_GE(logIndex("destroy child"), 0);
    EXPECT_FALSE(secondHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(recorder);

    // A new object may take the freed slot; the old handles stay empty.
    world.createObject("newcomer");
    // Two objects were freed, second and its child, so two are created to give both slots a chance
    // of reuse.
    world.createObject("another");
    EXPECT_FALSE(secondHandle);
    EXPECT_FALSE(childHandle);
}

TEST(World, TimedRemovalWaitsItsSecondsOfGameTime) {
    headless::HeadlessApp app(fixtureOptions("lifecycle"));
    app.step();
    World& world = app.world();
    const ObjectHandle first = objectNamed(world, "first").handle();
    world.destroy(*first.get(), 0.5f);
    world.destroy(*first.get(), 2.0f);  // a later request never postpones
    // The first request falls due at 0.5 seconds: at 0.45 the object still stands, and at 0.55 it
    // is gone although the second request named 2.0.
    app.stepSeconds(0.45f);
    EXPECT_TRUE(first);
    app.stepSeconds(0.1f);
    EXPECT_FALSE(first);
}

TEST(World, HandlesOfAnEngineThatIsGoneReadAsEmpty) {
    ObjectHandle handle;
    {
        // The inner scope ends the app while the handle lives on, so the handle has to read as
        // empty without its world.
        headless::HeadlessApp app(fixtureOptions("lifecycle"));
        app.step();
        handle = objectNamed(app.world(), "first").handle();
        EXPECT_TRUE(handle);
    }
    EXPECT_FALSE(handle);
}

TEST(World, ActiveInTheHierarchyFollowsEveryAncestorThroughMovesAndCopies) {
    headless::HeadlessApp app(fixtureOptions("lifecycle"));
    app.step();
    World& world = app.world();
    GameObject& root = world.createObject("root");
    GameObject& middle = world.createObject("middle", &root);
    GameObject& leaf = world.createObject("leaf", &middle);
    GameObject& elsewhere = world.createObject("elsewhere");
    EXPECT_TRUE(leaf.activeInHierarchy());
    root.setActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    // Only the parent changes here. Leaf's own switch stays on throughout, so its result depends
    // entirely on who is above it.
    leaf.setParent(&elsewhere);
    EXPECT_TRUE(leaf.activeInHierarchy()) << "moved out from under the switched-off root";
    leaf.setParent(&middle);
    EXPECT_FALSE(leaf.activeInHierarchy());

    GameObject& copy = world.instantiate(root);
    EXPECT_FALSE(copy.child(0)->child(0)->activeInHierarchy()) << "a copy of a switched-off tree";
    // The copy took over the root's switched-off state, while the levels below it are on
    // themselves. Switching on the top is therefore enough for the whole tree.
    copy.setActive(true);
    EXPECT_TRUE(copy.child(0)->child(0)->activeInHierarchy());
    root.setActive(true);
    // Switching off the middle reaches down to the leaf but not up to the root.
    middle.setActive(false);
    EXPECT_TRUE(root.activeInHierarchy());
    EXPECT_FALSE(leaf.activeInHierarchy());
}

TEST(World, AComponentLookupSeesAComponentAttachedAfterIt) {
    headless::HeadlessApp app(fixtureOptions("lifecycle"));
    app.step();
    GameObject& object = app.world().createObject("late");
    // The miss comes first, because a lookup that remembered it would hide the component attached
    // next.
    EXPECT_EQ(object.getComponent<Recorder>(), nullptr);
    Recorder& recorder = object.addComponent<Recorder>();
    EXPECT_EQ(object.getComponent<Recorder>(), &recorder);
    EXPECT_EQ(object.getComponent<Component>(), &recorder) << "a base type finds it too";
}

TEST(World, FindSeesOnlyActiveObjectsOutsideTemplates) {
    headless::HeadlessApp app(fixtureOptions("lifecycle"));
    app.step();
    World& world = app.world();
    EXPECT_EQ(world.find("child"), world.find("second")->child(0));
    EXPECT_EQ(world.find("panel"), nullptr);
    // The template shares its name with a scene object, and find must still return the scene's
    // one.
    world.createTemplate("first");
    EXPECT_EQ(world.find("first"), &objectNamed(world, "first"));
}

}  // namespace
}  // namespace orchard::engine::test
