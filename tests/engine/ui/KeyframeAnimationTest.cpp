/*
 * Samples an animation on an object with a child at exact frame times and checks placement and
 * opacity. The fixture builds both objects before the app's first step, so a test can still change
 * the tracks or the loop flag. Keys are relative to the placement and colours the objects start
 * with: scale and opacity multiply, offset and rotation add.
 */
#include "engine/ui/KeyframeAnimation.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/World.h"
#include "headless/HeadlessApp.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

namespace orchard::engine::ui {
namespace {

// Frames of 1/64 s keep the sampled times exact in binary floating point.
class KeyframeAnimationTest : public ::testing::Test {
protected:
    // The effect starts away from the neutral placement, so a track that overwrote the starting
    // values instead of combining with them would give different numbers.
    KeyframeAnimationTest() {
        GameObject& effect = app_.world().createObject("effect");
        effect.setLocal({.position = {1, 1, 0}, .rotation = 10, .scale = {2, 2, 1}});
        effect.addComponent<SpriteRenderer>().color = {1, 1, 1, 0.8f};
        GameObject& label = app_.world().createObject("label", &effect);
        label.addComponent<Text>().color = {1, 1, 1, 0.5f};
        animation_ = &effect.addComponent<KeyframeAnimation>();
        // The tracks run parallel to the times: entry i of each belongs to times[i], so their
        // lengths must match.
        animation_->times = {0, 1};
        animation_->scales = {{1, 1}, {3, 3}};
        animation_->opacities = {1, 0};
        animation_->offsets = {{0, 0}, {2, 0}};
        animation_->rotations = {0, 90};
        effect_ = effect.handle();
    }
    GameObject& effect() { return *effect_.get(); }
    float spriteAlpha() { return effect().getComponent<SpriteRenderer>()->color.a; }
    float childAlpha() { return effect().child(0)->getComponent<Text>()->color.a; }

    static headless::HeadlessOptions sixtyFourthSeconds() {
        headless::HeadlessOptions options;
        options.frameTime = 1.0f / 64;
        return options;
    }
    headless::HeadlessApp app_{sixtyFourthSeconds()};
    KeyframeAnimation* animation_ = nullptr;
    ObjectHandle effect_;
};

TEST_F(KeyframeAnimationTest, InterpolatesEveryTrackRelativeToTheStartingPlacement) {
    // Halfway, the offset is 1 and the rotation 45, giving 1 + 1 = 2 and 10 + 45 = 55. Opacity 0.5
    // turns 0.8 into 0.4, and the child's 0.5 into 0.25.
    app_.step(32);                                // half a second
    EXPECT_FLOAT_EQ(effect().localScale().x, 4);  // 2 × 2
    EXPECT_FLOAT_EQ(effect().localScale().y, 4);
    EXPECT_FLOAT_EQ(effect().localPosition().x, 2);
    EXPECT_FLOAT_EQ(effect().localPosition().y, 1);
    EXPECT_FLOAT_EQ(effect().localRotation(), 55);
    EXPECT_FLOAT_EQ(spriteAlpha(), 0.4f);
    EXPECT_FLOAT_EQ(childAlpha(), 0.25f) << "children fade with their parent";

    // 96 frames are 1.5 seconds, past the last key at 1: scale 2 × 3, position 1 + 2, rotation 10
    // + 90.
    app_.step(64);  // past the end: a single run holds its last values
    EXPECT_FLOAT_EQ(effect().localScale().x, 6);
    EXPECT_FLOAT_EQ(effect().localPosition().x, 3);
    EXPECT_FLOAT_EQ(effect().localRotation(), 100);
    EXPECT_FLOAT_EQ(spriteAlpha(), 0);
}

TEST_F(KeyframeAnimationTest, ALoopWrapsAroundAndAReappearingObjectStartsOver) {
    animation_->loop = true;
    app_.step(80);  // 1.25 s
    EXPECT_FLOAT_EQ(animation_->position(), 0.25f);
    EXPECT_FLOAT_EQ(effect().localScale().x, 3);  // 2 × 1.5

    effect().setActive(false);
    // Frames spent switched off do not advance the animation. After it reappears, one frame shows
    // the first key and sixteen more reach 16 / 64 = 0.25.
    app_.step(5);
    effect().setActive(true);
    app_.step();
    EXPECT_FLOAT_EQ(animation_->position(), 0);
    EXPECT_FLOAT_EQ(effect().localScale().x, 2) << "back at the first key";
    EXPECT_FLOAT_EQ(spriteAlpha(), 0.8f);
    app_.step(16);
    EXPECT_FLOAT_EQ(animation_->position(), 0.25f);
}

TEST_F(KeyframeAnimationTest, ATrackOfTheWrongLengthIsLoggedAndLeftAlone) {
    // Set before the first step, so the mismatch is there when the animation first runs. The scale
    // keeps its starting 2, while the offset still reaches 1 + 1 = 2.
    animation_->scales = {{1, 1}, {2, 2}, {3, 3}};
    platform::LogCapture log;
    app_.step(32);
    EXPECT_TRUE(log.contains("animation on \"effect\": scales has 3 keys for 2 times; not animated"));
    EXPECT_FLOAT_EQ(effect().localScale().x, 2);
    EXPECT_FLOAT_EQ(effect().localPosition().x, 2) << "the other tracks still run";
}

}  // namespace
}  // namespace orchard::engine::ui
