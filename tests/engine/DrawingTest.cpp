// Sprites and the immediate-mode pass as the front end receives them, and
// audio sources as the sound front end receives them.

#include <gtest/gtest.h>

#include "engine/AudioSource.h"
#include "engine/DrawContext.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "Recorder.h"

namespace orchard::engine::test {
namespace {

// Checks what the engine hands to the render and audio backends, with headless backends that keep
// the calls they receive. The helpers here add named sprites and list the names in drawing order,
// so a test changes the world, steps a frame and compares lists. A small component does the same
// for the immediate-mode pass. The sound test reads the recorded audio calls after the source's
// object has been removed.
SpriteRenderer& addSprite(World& world, const std::string& name, int sortingOrder, float z) {
    GameObject& object = world.createObject(name);
    object.setLocalPosition({0.0f, 0.0f, z});
    auto& renderer = object.addComponent<SpriteRenderer>();
    renderer.sprite.name = name;
    renderer.sortingOrder = sortingOrder;
    return renderer;
}

std::vector<std::string> drawnSprites(const headless::NullRenderBackend& render) {
    std::vector<std::string> names;
    for (const auto& call : render.lastFrame().sprites) names.push_back(call.sprite);
    return names;
}

TEST(Drawing, SpritesGoBackToFrontAndHiddenOnesAreLeftOut) {
    headless::HeadlessApp app(fixtureOptions());
    World& world = app.world();
    SpriteRenderer& front = addSprite(world, "front", 2, 0.0f);
    addSprite(world, "far", 0, 5.0f);
    SpriteRenderer& near = addSprite(world, "near", 0, -1.0f);
    GameObject& hidden = addSprite(world, "hidden", 0, 0.0f).gameObject();
    // This switches off the whole object, while the next sprite has just its renderer disabled.
    // Either is enough to keep a sprite out of the frame.
    hidden.setActive(false);
    addSprite(world, "switched off", 0, 0.0f).setEnabled(false);
    app.step();
    // The sorting order decides first, lower values being drawn earlier. Within order 0 the larger
    // z is farther away, so z = 5 comes before z = -1.
    EXPECT_EQ(drawnSprites(app.render()), (std::vector<std::string>{"far", "near", "front"}));

    // The order follows changes made between frames.
    near.gameObject().setLocalPosition({0.0f, 0.0f, 9.0f});
    app.step();
    // Now z = 9 puts "near" behind "far" at z = 5, whatever their names say.
    EXPECT_EQ(drawnSprites(app.render()), (std::vector<std::string>{"near", "far", "front"}));
    front.sortingOrder = -1;
    hidden.setActive(true);
    app.step();
    // Order -1 goes first although its z is 0. The rest share order 0 and follow z: 9, 5, 0.
    EXPECT_EQ(drawnSprites(app.render()), (std::vector<std::string>{"front", "near", "far", "hidden"}));
}

// Covers the whole screen at half opacity and puts its depth into the sprite name, so a recorded
// call shows which instance drew it.
class Overlay : public Component {
public:
    int depth = 0;
    void onDraw(DrawContext& context) override {
        context.drawTexture(
            Sprite{"overlay" + std::to_string(depth)},
            {0.0f, 0.0f, static_cast<float>(context.screenWidth()), static_cast<float>(context.screenHeight())},
            Color{1.0f, 1.0f, 1.0f, 0.5f}, depth);
    }
};

TEST(Drawing, ImmediatePassDrawsLowerDepthAboveHigherDepth) {
    headless::HeadlessApp app(fixtureOptions());
    World& world = app.world();
    // The object to be drawn last is created first, so creation order alone would fail the test.
    world.createObject("fade").addComponent<Overlay>().depth = -1000;
    world.createObject("backdrop").addComponent<Overlay>().depth = 10;
    app.step();
    const auto& textures = app.render().lastFrame().screenTextures;
    ASSERT_EQ(textures.size(), 2u);
    EXPECT_EQ(textures[0].sprite, "overlay10");
    EXPECT_EQ(textures[1].sprite, "overlay-1000");
    EXPECT_EQ(textures[1].rect, (ScreenRect{0.0f, 0.0f, 540.0f, 960.0f}));
    EXPECT_FLOAT_EQ(textures[1].color.a, 0.5f);
}

TEST(Drawing, AudioSourcePlaysMutesAndStopsWithItsObject) {
    headless::HeadlessApp app(fixtureOptions());
    World& world = app.world();
    GameObject& soundEffect = world.createObject("SoundEff");
    auto& source = soundEffect.addComponent<AudioSource>();
    source.clip = "click";
    source.play();
    source.setMuted(true);
    world.destroy(soundEffect, 1.2f);
    // Runs past the 1.2 s removal delay, so the object is gone when the calls are read.
    app.stepSeconds(1.3f);
    using Action = headless::NullAudioBackend::Action;
    const auto& calls = app.audio().calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].action, Action::Play);
    EXPECT_EQ(calls[1].action, Action::Mute);
    EXPECT_EQ(calls[2].action, Action::Stop);
    // The stop still names its clip although the source no longer exists.
    EXPECT_EQ(calls[2].clip, "click");
}

}  // namespace
}  // namespace orchard::engine::test
