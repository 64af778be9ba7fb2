// The result panels in a real window: the digits of the score and of the
// target, measured on the saved picture, stand out from the panel behind them
// by a contrast of at least 4.5 : 1 (the relative luminance ratio of the
// digits' fill and the panel).

#include "app/RunApp.h"

#include "../frontend_sdl/SdlTestWindow.h"
#include "../platform/TempFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "frontend_sdl/SdlFrontEnd.h"
#include "game/session/GameSession.h"
#include "launch/LevelStart.h"
#include "launch/WindowGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <tuple>

namespace orchard::app {
namespace {

// A level is started in a window, pushed to its end by setting the score and the clock, and run
// frame by frame until the named panel is active. The places of the digit rows are turned into
// screen points while the window still exists, and one more frame is saved as a picture. After the
// window is gone, the picture is read back, the panel and fill colours are picked out around each
// point, and their luminances are compared.
constexpr float kFrame = 1.0f / 60;

struct Panel {
    // Serves both as the name of the object looked up in the world and as the name of the test
    // case, so it may hold only characters GoogleTest allows there.
    const char* name;
    bool won;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Panel's namespace;
// without it a failure would show the struct as raw bytes.
void PrintTo(const Panel& panel, std::ostream* out) { *out << panel.name; }

// Each channel is made linear before weighting. The weights add up to 1, so black gives 0, white 1
// and a mid grey of 128 about 0.216.
double luminance(sdl::Rgba colour) {
    const auto linear = [](Uint8 channel) {
        const double v = channel / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

// The order of the arguments does not matter. Equal colours give 1, black and white 1.05 / 0.05 =
// 21, and white on grey 128 about 3.9, which would fail the test.
double contrast(sdl::Rgba a, sdl::Rgba b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct RowColours {
    sdl::Rgba panel;
    sdl::Rgba fill;
};

/// In the box `halfWidth` × `halfHeight` around (x, y): the panel is its
/// commonest colour; the digits' fill is the commonest colour (in steps of 8)
/// of the pixels unlike the panel (its gradient included) and lighter than
/// the digits' dark outline, so that neither the outline nor the blended edges count.
RowColours coloursAround(const sdl::testing::PngImage& image, int x, int y, int halfWidth, int halfHeight) {
    std::map<std::tuple<int, int, int>, int> all;
    std::map<std::tuple<int, int, int>, int> marked;
    for (int dy = -halfHeight; dy <= halfHeight; ++dy)
        for (int dx = -halfWidth; dx <= halfWidth; ++dx) {
            const sdl::Rgba pixel = image.at(x + dx, y + dy);
            ++all[{pixel.r, pixel.g, pixel.b}];
        }
    // The map must not be empty, as its first entry is read without a check. On a tie the lowest
    // colour in map order wins.
    const auto commonest = [](const std::map<std::tuple<int, int, int>, int>& counts) {
        auto best = counts.begin();
        for (auto it = counts.begin(); it != counts.end(); ++it)
            if (it->second > best->second) best = it;
        const auto [r, g, b] = best->first;
        return sdl::Rgba{static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b), 255};
    };
    const sdl::Rgba panel = commonest(all);
    for (const auto& [colour, count] : all) {
        const auto [r, g, b] = colour;
        const sdl::Rgba pixel{static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b), 255};
        const int distance = std::abs(r - panel.r) + std::abs(g - panel.g) + std::abs(b - panel.b);
        // A pixel 8 lighter in each channel has distance 24 and still counts as panel. The
        // luminance limit drops greys up to 56. Rounding down, 203 to 200 for example, lets near
        // shades of a gradient add up in one entry.
        if (distance > 24 && luminance(pixel) > 0.04) marked[{r / 8 * 8, g / 8 * 8, b / 8 * 8}] += count;
    }
    // With no digits found both colours are the same, so the contrast is 1 and the test fails.
    if (marked.empty()) return {panel, panel};
    return {panel, commonest(marked)};
}

class ResultPanelScreenshot : public ::testing::TestWithParam<Panel> {};

TEST_P(ResultPanelScreenshot, ItsScoreAndTargetDigitsStandOutFromThePanel) {
    const Panel& panel = GetParam();
    platform::test::TempFolder folder;
    const std::filesystem::path picture = folder.path() / "panel.png";
    // Declared outside the block because it is filled while the window lives and read after it is
    // gone.
    std::map<std::string, engine::Vec2> rows;
    {
        launch::WindowGameOptions setup;
        setup.seed = 5;
        launch::WindowGame window(std::move(setup));
        sdl::SdlFrontEnd& frontEnd = window.frontEnd();
        engine::Engine& engine = frontEnd.engine();
        launch::handToPlayState(window.session(), launch::chooseLevel(window.dataFolder(), 17), engine.preferences());
        engine.scenes().load(kPlayScene);
        game::PlayState& play = game::session(engine).play;
        // At 1/60 s a frame, 400 frames are under 7 seconds of game time; the limit keeps a level
        // that never starts from hanging the test.
        for (int frame = 0; frame < 400 && !play.flow.started(); ++frame) ASSERT_TRUE(frontEnd.frame(kFrame));
        ASSERT_TRUE(play.flow.started());
        // With a target of 1000 the won case gets 1120, and the lost case 0.
        play.levelInPlay.restartScore(game::model::LevelScore(panel.won ? play.targetScore + 120 : 0));
        // Three frames use up this time, so the level ends with the score just set.
        play.secondsLeft = 0.05f;
        const engine::GameObject* shown = nullptr;
        for (int frame = 0; frame < 400 && shown == nullptr; ++frame) {
            ASSERT_TRUE(frontEnd.frame(kFrame));
            const engine::GameObject* object = engine.world().find(panel.name);
            if (object != nullptr && object->activeInHierarchy()) shown = object;
        }
        ASSERT_NE(shown, nullptr) << panel.name << " did not open";
        // Another 0.75 s of game time passes before the rows are located, and the picture is taken
        // on the very next frame, so that both show the same state.
        for (int frame = 0; frame < 45; ++frame) ASSERT_TRUE(frontEnd.frame(kFrame));
        for (const engine::GameObject* child : shown->children())
            if (child->name() == "score_digits" || child->name() == "target_digits")
                rows[child->name()] = engine.camera().worldToScreen(child->worldPosition().xy());
        frontEnd.saveNextFrame(picture);
        ASSERT_TRUE(frontEnd.frame(kFrame));
    }
    ASSERT_EQ(rows.size(), 2u);
    const sdl::testing::PngImage image(picture);
    for (const auto& [row, centre] : rows) {
        const int x = static_cast<int>(std::lround(centre.x));
        // Screen points count up from the bottom and picture rows down from the top: in a picture
        // 960 high, 700 becomes row 260.
        const int y = image.height() - static_cast<int>(std::lround(centre.y));
        // The box reaches 60 and 16 pixels to either side of the centre, 121 by 33 in all.
        const RowColours colours = coloursAround(image, x, y, 60, 16);
        EXPECT_GE(contrast(colours.fill, colours.panel), 4.5)
            << row << ": fill " << int{colours.fill.r} << "," << int{colours.fill.g} << "," << int{colours.fill.b}
            << " on " << int{colours.panel.r} << "," << int{colours.panel.g} << "," << int{colours.panel.b};
    }
}

INSTANTIATE_TEST_SUITE_P(Panels, ResultPanelScreenshot,
                         ::testing::Values(Panel{"WinUI", true}, Panel{"GameOverUI", false}),
                         [](const ::testing::TestParamInfo<Panel>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace orchard::app
