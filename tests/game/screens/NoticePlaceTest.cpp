// Where the player's notices go on the real screens: on every screen and
// panel, at a phone's two common sizes, a notice's box (one line or the full
// three) stays on the screen and apart from the box of every control the
// player could want to press while it shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Toasts.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/World.h"
#include "game/levels/DefaultLevels.h"
#include "game/RegisterGameComponents.h"
#include "game/session/GameSession.h"
#include "headless/HeadlessApp.h"

namespace orchard::game::test {
namespace {

using engine::GameObject;
using engine::ScreenRect;

struct Screen {
    const char* name;
    const char* scene;
    /// Brings the scene to the screen (opens a panel); may be empty.
    std::function<void(headless::HeadlessApp&)> reach;
    /// The open panel, whose controls are then the only ones: it takes every
    /// press. Empty: every control of the scene counts.
    const char* panel;
    /// The scene leaves by itself after its first frame (the level select
    /// opens the level last opened), so the notice is seen in that frame.
    bool firstFrameOnly = false;
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

void startLevel(headless::HeadlessApp& app) { app.stepSeconds(2.8f); }

void pause(headless::HeadlessApp& app) {
    startLevel(app);
    app.pressBack();
    app.step(2);
}

void endWith(headless::HeadlessApp& app, int score) {
    startLevel(app);
    session(app.engine()).play.levelInPlay.restartScore(model::LevelScore(score));
    session(app.engine()).play.secondsLeft = 0.05f;
    app.step(30);
}

void win(headless::HeadlessApp& app) { endWith(app, 100000); }
void lose(headless::HeadlessApp& app) { endWith(app, 0); }

bool within(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* at = object.parent(); at != nullptr; at = at->parent())
        if (at == &ancestor) return true;
    return false;
}

/// The screen box of the world area `half` × 2 wide and tall around `centre`.
ScreenRect screenBox(const engine::Camera& camera, engine::Vec2 centre, engine::Vec2 half) {
    const engine::Vec2 low = camera.worldToScreen({centre.x - half.x, centre.y - half.y});
    const engine::Vec2 high = camera.worldToScreen({centre.x + half.x, centre.y + half.y});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

/// The screen box of an area `size` (local units) centred at `offset` on `object`.
ScreenRect boxOf(const engine::Camera& camera, const GameObject& object, engine::Vec2 offset, engine::Vec2 size) {
    const engine::Vec3 scale = object.worldScale();
    return screenBox(camera, object.worldMatrix().apply(offset),
                     {std::abs(size.x * scale.x) / 2, std::abs(size.y * scale.y) / 2});
}

struct Control {
    std::string name;
    ScreenRect box;
};

/// Every active press target: colliders, buttons and input fields.
std::vector<Control> controls(headless::HeadlessApp& app, const GameObject* panel) {
    const engine::Camera& camera = app.engine().camera();
    std::vector<Control> found;
    for (const GameObject* object : app.world().objects()) {
        if (!object->activeInHierarchy()) continue;
        if (panel != nullptr && !within(*object, *panel)) continue;
        if (const auto* circle = object->getComponent<engine::CircleCollider2D>()) {
            const engine::Vec3 scale = object->worldScale();
            const float radius = circle->radius * std::max(std::abs(scale.x), std::abs(scale.y));
            found.push_back(
                {object->name(), screenBox(camera, object->worldMatrix().apply(circle->offset), {radius, radius})});
        }
        if (const auto* box = object->getComponent<engine::BoxCollider2D>())
            found.push_back({object->name(), boxOf(camera, *object, box->offset, box->size)});
        if (const auto* button = object->getComponent<engine::ui::Button>())
            found.push_back({object->name(), boxOf(camera, *object, {0, 0}, button->size)});
        if (const auto* field = object->getComponent<engine::ui::InputField>())
            found.push_back({object->name(), boxOf(camera, *object, {0, 0}, field->size)});
    }
    return found;
}

bool overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

using Case = std::tuple<Screen, std::pair<int, int>>;

std::string caseName(const ::testing::TestParamInfo<Case>& row) {
    const Screen& screen = std::get<0>(row.param);
    const std::pair<int, int>& size = std::get<1>(row.param);
    return std::string(screen.name) + "_" + std::to_string(size.first) + "x" + std::to_string(size.second);
}

class NoticePlaces : public ::testing::TestWithParam<Case> {};

TEST_P(NoticePlaces, ANoticeCoversNoControl) {
    const auto& [screen, size] = GetParam();
    for (const std::string text : {"Sent Successfully",
                                   "The request may not have arrived; send it again (it keeps its request ID), "
                                   "or wait for the answer that the payout office mails to you"}) {
        auto game = std::make_shared<GameSession>();
        game->play.level = 1;
        game->play.levels = std::make_shared<LevelList>(buildDefaultLevels());
        headless::HeadlessOptions options;
        options.firstScene = screen.scene;
        options.registerComponents = registerGameComponents;
        options.game = game;
        options.screenWidth = size.first;
        options.screenHeight = size.second;
        headless::HeadlessApp app(std::move(options));
        if (screen.firstFrameOnly) {
            app.engine().toasts().show(text);
            app.step();
        } else {
            app.step(2);
            if (screen.reach) screen.reach(app);
            app.engine().toasts().show(text);
            app.step();
        }
        ASSERT_EQ(app.engine().scenes().activeScene(), screen.scene);
        const GameObject* panel = nullptr;
        if (screen.panel[0] != '\0') {
            panel = app.world().find(screen.panel);
            ASSERT_TRUE(panel != nullptr && panel->activeInHierarchy()) << screen.panel << " is open";
        }
        const std::vector<Control> pressable = controls(app, panel);
        ASSERT_FALSE(pressable.empty());

        const auto& box = app.engine().toasts().lastBox();
        ASSERT_TRUE(box.has_value()) << text;
        EXPECT_GE(box->y, 0.0f);
        EXPECT_LE(box->y + box->height, static_cast<float>(size.second));
        for (const Control& control : pressable)
            EXPECT_FALSE(overlap(*box, control.box))
                << "\"" << text << "\" covers " << control.name << " (notice y " << box->y << " to "
                << box->y + box->height << ", control y " << control.box.y << " to "
                << control.box.y + control.box.height << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, NoticePlaces,
                         ::testing::Combine(::testing::Values(Screen{"Welcome", "welcome", {}, ""},
                                                              Screen{"LevelSelect", "select_map", {}, "", true},
                                                              Screen{"Play", "play", startLevel, ""},
                                                              Screen{"Pause", "play", pause, "PauseUI"},
                                                              Screen{"GameOver", "play", lose, "GameOverUI"},
                                                              Screen{"Win", "play", win, "WinUI"},
                                                              Screen{"CashOut", "cashout", {}, ""}),
                                            ::testing::Values(std::pair{540, 960}, std::pair{360, 640})),
                         caseName);

}  // namespace
}  // namespace orchard::game::test
