// What the app lays over the scene and installs beside it: overlays step after
// input and before the services' steps, may take the input and hold the game's
// clock, and are drawn above the scene, below the notices; services are found
// by type.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Overlay.h"
#include "engine/Toasts.h"
#include "engine/World.h"
#include "Recorder.h"

namespace orchard::engine::test {
namespace {

using ::testing::ElementsAre;

/// An overlay that logs its steps, draws one texture named after it, and,
/// when told, covers the screen or takes the pointer.
class Curtain final : public Overlay {
public:
    explicit Curtain(std::string name) : name_(std::move(name)) {}

    bool covering = false;
    bool takesPointer = false;
    // Keeps the frame time handed to step, so a test can compare the overlay's clock with the
    // game's after the frame.
    float lastFrameSeconds = 0;
    bool sawPress = false;

    bool holdsGameClock() const override { return covering; }
    // The press is read before it is withheld, so an overlay that takes the pointer still records
    // having seen it. sawPress is overwritten on every step and tells only about the latest frame.
    void step(Input& input, AudioBackend&, float frameSeconds, ScreenSize) override {
        callLog().push_back("overlay " + name_);
        lastFrameSeconds = frameSeconds;
        sawPress = input.pointerWentDown();
        if (takesPointer && sawPress) input.withhold();
    }
    void draw(RenderBackend& render, ScreenSize screen) const override {
        // The texture carries the overlay's own name, which lets a test read the drawing order
        // from the sprite names of a frame.
        render.drawScreenTexture(name_, {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)},
                                 Color{1, 1, 1, 1}, 0);
    }

private:
    std::string name_;
};

// The engine takes ownership. The reference is bound before the move, because the unique_ptr is
// null afterwards while the Curtain itself stays at the same address; it is valid only as long as
// the engine keeps the overlay.
Curtain& addCurtain(Engine& engine, const std::string& name) {
    auto curtain = std::make_unique<Curtain>(name);
    Curtain& added = *curtain;
    engine.addOverlay(std::move(curtain));
    return added;
}

TEST(Overlays, StepTopmostFirstThenTheServicesBeforeTheSceneSwitch) {
    headless::HeadlessApp app(fixtureOptions("frame_order"));
    addCurtain(app.engine(), "lower");
    addCurtain(app.engine(), "upper");
    app.engine().services().addStep([] { callLog().push_back("service 1"); });
    app.engine().services().addStep([] { callLog().push_back("service 2"); });
    app.step();
    // Guards the range of five below; with a shorter log, begin() + 5 would run past the end.
    ASSERT_GE(callLog().size(), 5u);
    // Overlays were added lower, then upper, and step in reverse; services step in the order
    // added. The first line from a scene object, "awake ball", comes fifth, after all of them.
    EXPECT_THAT(std::vector<std::string>(callLog().begin(), callLog().begin() + 5),
                ElementsAre("overlay upper", "overlay lower", "service 1", "service 2", "awake ball"));
}

TEST(Overlays, AreDrawnInTheOrderAddedAboveTheSceneAndBelowTheNotices) {
    headless::HeadlessApp app(fixtureOptions("frame_order"));
    addCurtain(app.engine(), "lower");
    addCurtain(app.engine(), "upper");
    app.step();
    const auto& drawn = app.render().lastFrame().screenTextures;
    ASSERT_GE(drawn.size(), 2u);
    // Counted from the end, so whatever screen textures the scene itself draws do not shift the
    // positions.
    EXPECT_EQ(drawn[drawn.size() - 2].sprite, "lower");
    EXPECT_EQ(drawn.back().sprite, "upper");

    app.engine().toasts().show("A notice");
    app.step();
    const auto& withNotice = app.render().lastFrame().screenTextures;
    ASSERT_GE(withNotice.size(), 2u);
    EXPECT_EQ(withNotice[withNotice.size() - 2].sprite, "upper");
    EXPECT_EQ(withNotice.back().sprite, "ui_toast");
}

TEST(Overlays, ACoveringOverlayHoldsGameTimeWhileItsOwnClockRuns) {
    headless::HeadlessApp app(fixtureOptions("frame_order"));
    Curtain& curtain = addCurtain(app.engine(), "curtain");
    app.step();
    GameObject* doomed = app.world().find("doomed");
    ASSERT_NE(doomed, nullptr);
    // The half second is shorter than the full second the curtain covers below, so a removal that
    // ignored the held clock would be noticed.
    app.world().destroy(*doomed, 0.5f);
    const float before = app.engine().time().time();

    curtain.covering = true;
    app.stepSeconds(1.0f);
    EXPECT_EQ(app.engine().time().time(), before) << "game time stands still";
    EXPECT_EQ(app.engine().time().deltaTime(), 0.0f);
    // This is the length of one frame, not the whole second, since step receives each frame's time
    // separately.
    EXPECT_FLOAT_EQ(curtain.lastFrameSeconds, 1.0f / 60.0f) << "the overlay's own clock runs";
    EXPECT_EQ(app.world().find("doomed"), doomed) << "its timed removal waits";

    curtain.covering = false;
    app.stepSeconds(0.5f);
    EXPECT_EQ(app.world().find("doomed"), nullptr);
    // The tolerance of 0.02 is a little more than one frame of 1/60 s, about 0.0167.
    EXPECT_NEAR(app.engine().time().time(), before + 0.5f, 0.02f);
}

TEST(Overlays, InputTheTopmostTakesReachesNeitherTheOnesBelowNorTheGame) {
    headless::HeadlessApp app(fixtureOptions("frame_order"));
    Curtain& lower = addCurtain(app.engine(), "lower");
    Curtain& upper = addCurtain(app.engine(), "upper");
    app.step();

    // The upper curtain steps first, so what it withholds is already gone when the lower one reads
    // the input in the same frame.
    upper.takesPointer = true;
    app.pressScreen({270, 480});
    app.step();
    EXPECT_TRUE(upper.sawPress);
    EXPECT_FALSE(lower.sawPress);
    EXPECT_FALSE(app.engine().input().pointerWentDown()) << "withheld from the game";
    // The release gets a frame of its own, so that the next pressScreen counts as a new press.
    app.releaseScreen({270, 480});
    app.step();

    upper.takesPointer = false;
    app.pressScreen({270, 480});
    app.step();
    EXPECT_TRUE(lower.sawPress);
    EXPECT_TRUE(app.engine().input().pointerWentDown()) << "an overlay that takes nothing leaves it to the game";
}

TEST(Services, AreFoundByTheTypeTheyWereProvidedAs) {
    struct Mailbox {
        int letters = 0;
    };
    // Never provided, so looking it up while a Mailbox is present shows that types are kept apart.
    struct Ledger {};
    Services services;
    EXPECT_EQ(services.find<Mailbox>(), nullptr) << "none until the app provides one";
    Mailbox first;
    Mailbox second;
    services.provide(first);
    // Comparing addresses shows that the lookup returns the provided object itself and not a copy.
    EXPECT_EQ(services.find<Mailbox>(), &first);
    EXPECT_EQ(services.find<Ledger>(), nullptr);
    services.provide(second);
    EXPECT_EQ(services.find<Mailbox>(), &second) << "a later one replaces it";
}

}  // namespace
}  // namespace orchard::engine::test
