// The frame order, scene switching with survivors, and routines.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "Recorder.h"

namespace orchard::engine::test {
namespace {

using ::testing::ElementsAre;

/// One physics step per frame keeps the phases of each frame easy to name.
headless::HeadlessOptions oneStepPerFrame(const std::string& scene) {
    headless::HeadlessOptions options = fixtureOptions(scene);
    // The frame time also makes game time easy to count: after n frames the clock stands at n *
    // 0.02 s.
    options.frameTime = 0.02f;
    return options;
}

TEST(Engine, FrameRunsItsPhasesInTheDocumentedOrder) {
    headless::HeadlessApp app(oneStepPerFrame("frame_order"));
    app.step();
    // Frame 1: load and creation steps, start steps, frame steps, physics with
    // its contact callback (the ball rests on the floor), drawing.
    EXPECT_THAT(callLog(), ElementsAre("awake ball", "awake doomed", "sceneLoaded ball", "sceneLoaded doomed",
                                       "start ball", "routine begins ball", "start doomed", "update ball",
                                       "update doomed", "contact ball with floor", "draw ball", "draw doomed"));

    // The log is shared by all recorders and keeps growing, so it is emptied to leave the second
    // frame's entries alone.
    callLog().clear();
    // Without a delay the object gets no further update, yet its destroy step waits until the
    // routines of the coming frame have run.
    app.world().destroy(objectNamed(app.world(), "doomed"));
    app.step();
    // Frame 2: frame steps, then the routine whose wait is over, then removals, then drawing.
    EXPECT_THAT(callLog(), ElementsAre("update ball", "routine ball", "destroy doomed", "draw ball"));
}

TEST(Engine, StartStepsOfALoadedSceneRunInFileOrder) {
    headless::HeadlessApp app(fixtureOptions("lifecycle"));
    app.step();
    EXPECT_LT(logIndex("start first"), logIndex("start second"));
    EXPECT_LT(logIndex("start second"), logIndex("start child"));
    // logIndex() gives -1 for an entry that is not in the log.
    EXPECT_EQ(logIndex("start panel"), -1) << "an inactive object starts when switched on";
}

TEST(Engine, SceneSwitchRequestedDuringAFrameTakesEffectAtTheNextFrame) {
    headless::HeadlessApp app(fixtureOptions("flow_a"));
    app.step();
    // The request is made from inside a1's update, so a2's update and drawing later in that frame
    // show whether the old scene is left intact.
    objectNamed(app.world(), "a1").getComponent<Recorder>()->loadSceneOnUpdate = "flow_b";
    callLog().clear();
    app.step();
    EXPECT_EQ(app.engine().scenes().activeScene(), "flow_a");
    EXPECT_GE(logIndex("update a2"), 0) << "the requesting frame runs to its end";
    EXPECT_GE(logIndex("draw a2"), 0);
    EXPECT_EQ(logIndex("awake b"), -1);

    callLog().clear();
    app.step();
    EXPECT_EQ(app.engine().scenes().activeScene(), "flow_b");
    // The old scene's objects are destroyed before the new ones wake, and the new scene gets its
    // start and first update in this same frame.
    EXPECT_LT(logIndex("destroy a1"), logIndex("awake b"));
    EXPECT_LT(logIndex("awake b"), logIndex("start b"));
    EXPECT_LT(logIndex("start b"), logIndex("update b"));
    EXPECT_EQ(logCount("update a1"), 0);
    EXPECT_EQ(app.engine().camera().orthographicSize, 4.0f);
}

TEST(Engine, SurvivingObjectIsKeptAndNotDuplicatedByReloadingItsScene) {
    headless::HeadlessApp app(fixtureOptions("flow_a"));
    app.step();
    // A handle is kept instead of a reference because it can be tested for whether its object
    // still exists.
    const ObjectHandle keeper = objectNamed(app.world(), "keeper").handle();
    // Covers leaving the keeper's scene, coming back to it and reloading it while it is active.
    // The last two would each add a second keeper if the file's copy were not dropped.
    for (const char* scene : {"flow_b", "flow_a", "flow_a"}) {
        app.engine().scenes().load(scene);
        app.step();
    }
    EXPECT_TRUE(keeper);
    int keepers = 0;
    for (const GameObject* object : app.world().objects()) keepers += object->name() == "keeper" ? 1 : 0;
    EXPECT_EQ(keepers, 1);
    // Starting is once per object, but the scene-loaded step runs for a survivor on each load: the
    // first one plus the three in the loop make 4.
    EXPECT_EQ(logCount("start keeper"), 1);
    EXPECT_EQ(logCount("sceneLoaded keeper"), 4);
}

TEST(Engine, RoutineGoesOnOnceItsWaitIsOver) {
    headless::HeadlessApp app(oneStepPerFrame("lifecycle"));
    app.step();
    // Added between frames, so the object starts in the next frame, and its 0.1 s wait counts from
    // there and not from this call.
    addRecorder(app.world(), "late", 0.1f);
    app.step();  // start at t = 0.04, wakes at 0.14
    EXPECT_GE(logIndex("routine begins late"), 0);
    app.step(4);  // t = 0.12
    EXPECT_EQ(logIndex("routine late"), -1);
    app.step(1);  // t = 0.14
    EXPECT_GE(logIndex("routine late"), 0);
}

TEST(Engine, RoutineEndsWithItsComponent) {
    headless::HeadlessApp app(fixtureOptions("lifecycle"));
    app.step();
    // The routine would wake after 0.5 s, but its owner goes after 0.2 s. Running 1.0 s passes
    // both times, so a routine that outlived its owner would have logged.
    GameObject& owner = addRecorder(app.world(), "owner", 0.5f).gameObject();
    app.step();
    EXPECT_EQ(app.engine().routines().count(), 1u);
    app.world().destroy(owner, 0.2f);
    app.stepSeconds(1.0f);
    EXPECT_EQ(logIndex("routine owner"), -1);
    EXPECT_EQ(app.engine().routines().count(), 0u);
}

TEST(Engine, InputFedBetweenFramesIsSeenInTheNextFrameOnly) {
    headless::HeadlessApp app(fixtureOptions("lifecycle"));
    app.step();
    Input& input = app.engine().input();
    // Press and release arrive before one frame. Both edges must be reported although the pointer
    // is no longer held, or a quick tap would be lost.
    app.pressScreen({10.0f, 20.0f});
    app.releaseScreen({12.0f, 20.0f});
    app.pressBack();
    app.typeText("ab");
    app.step();
    EXPECT_TRUE(input.pointerWentDown());
    EXPECT_TRUE(input.pointerWentUp());
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_TRUE(input.backWentDown());
    EXPECT_EQ(input.typedText(), "ab");
    // The position is that of the latest event, the release at x = 12, not that of the press.
    EXPECT_EQ(input.pointerPosition(), (Vec2{12.0f, 20.0f}));

    app.pressScreen({5.0f, 5.0f});
    app.step();
    // The press was seen in the frame before. This frame has just a move, so the edges and typed
    // text are cleared while the held state carries over.
    app.moveScreen({6.0f, 7.0f});
    app.step();
    EXPECT_FALSE(input.pointerWentDown());
    EXPECT_FALSE(input.backWentDown());
    EXPECT_TRUE(input.typedText().empty());
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), (Vec2{6.0f, 7.0f}));
}

TEST(Engine, EveryPointerEventOfAFrameIsKeptInOrderAsItsPath) {
    headless::HeadlessApp app(fixtureOptions("lifecycle"));
    app.step();
    Input& input = app.engine().input();
    std::vector<FedInput::Kind> heard;
    // The listener hears events as they are fed, across frames and including Back, whereas the
    // pointer samples cover one frame and leave Back out.
    input.setFeedListener([&](const FedInput& event) { heard.push_back(event.kind); });
    app.pressScreen({10.0f, 20.0f});
    app.step();
    app.moveScreen({30.0f, 20.0f});
    app.moveScreen({50.0f, 40.0f});
    app.releaseScreen({60.0f, 40.0f});
    app.pressScreen({5.0f, 5.0f});
    app.pressBack();
    app.step();
    using Kind = PointerSample::Kind;
    EXPECT_EQ(input.pointerPathStart(), (Vec2{10.0f, 20.0f})) << "where the last frame left the pointer";
    // A release followed by a new press in one frame stays as two samples, so a drag's end and the
    // next one's start are not merged.
    EXPECT_EQ(input.pointerSamples(), (std::vector<PointerSample>{{Kind::Move, {30.0f, 20.0f}},
                                                                  {Kind::Move, {50.0f, 40.0f}},
                                                                  {Kind::Up, {60.0f, 40.0f}},
                                                                  {Kind::Down, {5.0f, 5.0f}}}));
    // One for each step() so far, the first of them without any input.
    EXPECT_EQ(input.latchedFrames(), 3);
    EXPECT_EQ(heard, (std::vector<FedInput::Kind>{FedInput::Kind::PointerDown, FedInput::Kind::PointerMove,
                                                  FedInput::Kind::PointerMove, FedInput::Kind::PointerUp,
                                                  FedInput::Kind::PointerDown, FedInput::Kind::Back}));

    app.step();
    EXPECT_TRUE(input.pointerSamples().empty()) << "a frame without events has an empty path";
    EXPECT_EQ(input.pointerPathStart(), (Vec2{5.0f, 5.0f}));
    app.moveScreen({7.0f, 7.0f});
    app.step();
    // The pointer is still down from the press at (5, 5). Withholding hides that as well as this
    // frame's move.
    input.withhold();
    EXPECT_TRUE(input.pointerSamples().empty());
    EXPECT_FALSE(input.pointerHeld());
}

class Thrower : public Component {
public:
    int calls = 0;
    void update() override {
        // Counted before the throw, so the count shows that the step was entered.
        ++calls;
        throw std::out_of_range("index 7 of soundeff");
    }
};

TEST(Engine, FailingStepEndsOnlyThatStepAndIsLogged) {
    headless::HeadlessApp app(fixtureOptions("lifecycle"));
    // Registered before use: the name given here is the one expected in the log message below.
    app.engine().registry().add<Thrower>("Thrower");
    platform::LogCapture log;
    app.step();
    auto& thrower = app.world().createObject("SoundEff").addComponent<Thrower>();
    callLog().clear();
    app.step(2);
    // Two frames give two calls, so a component that throws is not switched off and is tried again
    // in the next frame.
    EXPECT_EQ(thrower.calls, 2);
    EXPECT_EQ(logCount("update child"), 2) << "later components still run";
    EXPECT_EQ(logCount("draw child"), 2);
    // The message names the object, the component and the step, and ends with the exception's own
    // text.
    EXPECT_TRUE(log.contains("object \"SoundEff\", component \"Thrower\", update ended early: index 7 of soundeff"));
}

TEST(Engine, QuitRequestIsKeptForTheFrontEnd) {
    headless::HeadlessApp app(fixtureOptions("lifecycle"));
    EXPECT_FALSE(app.engine().quitRequested());
    app.engine().requestQuit();
    // A step neither acts on the request nor clears it, so it can still be read after the frame.
    app.step();
    EXPECT_TRUE(app.engine().quitRequested());
}

}  // namespace
}  // namespace orchard::engine::test
