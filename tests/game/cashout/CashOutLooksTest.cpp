// The cash-out form's looks on the real scene: its title and every button's
// caption are lettered sprites, as on the other panels, and each caption fits
// inside its button with room at every side.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/World.h"
#include "headless/HeadlessApp.h"
#include "launch/HeadlessGame.h"

namespace orchard::game::test {
namespace {

/// A sprite's size in world units: its SVG's root width and height at 100 px a unit.
engine::Vec2 spriteSize(headless::HeadlessApp& app, const std::string& name) {
    std::ifstream file(app.engine().assets().spriteFile(name));
    std::stringstream text;
    text << file.rdbuf();
    std::smatch size;
    const std::string svg = text.str();
    if (!std::regex_search(svg, size, std::regex(R"re(<svg[^>]*width="([\d.]+)" height="([\d.]+)")re"))) {
        ADD_FAILURE() << "no size in sprite " << name;
        return {};
    }
    return {std::stof(size[1]) / 100.0f, std::stof(size[2]) / 100.0f};
}

TEST(CashOutLooks, TitleAndCaptionsAreLetteredAndEachCaptionFitsItsButtonWithRoom) {
    headless::HeadlessOptions options = launch::headlessGame(nullptr, 1);
    options.firstScene = "cashout";
    headless::HeadlessApp app(std::move(options));
    app.step(2);
    const engine::GameObject* title = app.world().find("title");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->getComponent<engine::SpriteRenderer>(), nullptr) << "the title is lettered, not set in a font";
    EXPECT_EQ(title->getComponent<engine::ui::Text>(), nullptr);

    int buttons = 0;
    for (const engine::GameObject* object : app.world().objects()) {
        const auto* button = object->getComponent<engine::ui::Button>();
        if (button == nullptr || object->children().empty()) continue;
        ++buttons;
        const engine::GameObject& caption = *object->children().front();
        SCOPED_TRACE(object->name());
        EXPECT_EQ(caption.getComponent<engine::ui::Text>(), nullptr) << "set in a font";
        const auto* picture = caption.getComponent<engine::SpriteRenderer>();
        ASSERT_NE(picture, nullptr);
        const engine::Vec2 art = spriteSize(app, picture->sprite.name);
        const engine::Vec3 captionScale = caption.worldScale();
        const engine::Vec3 buttonScale = object->worldScale();
        const float width = art.x * captionScale.x;
        const float height = art.y * captionScale.y;
        const float buttonWidth = button->size.x * buttonScale.x;
        const float buttonHeight = button->size.y * buttonScale.y;
        // At least a tenth of the button's width free at each side, and a fifth of its height.
        EXPECT_LE(width, 0.8f * buttonWidth) << picture->sprite.name;
        EXPECT_LE(height, 0.6f * buttonHeight) << picture->sprite.name;
        EXPECT_NEAR(caption.worldPosition().x, object->worldPosition().x, 0.01f) << "centred";
    }
    EXPECT_EQ(buttons, 5) << "BitCoin, PayPal, send, contact and free coins";
}

}  // namespace
}  // namespace orchard::game::test
