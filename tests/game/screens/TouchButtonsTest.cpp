// The press, hold and release machine of the menu screens, as one table of
// pointer scripts over two collider buttons ("menu", "restart") and a place
// with no button ("empty"), run for each way the screens differ.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/World.h"
#include "game/screens/TouchButtons.h"
#include "headless/HeadlessApp.h"
#include "launch/HeadlessGame.h"
#include "ScreensTestSupport.h"

namespace orchard::game::test {
namespace {

/// A screen that writes down what the machine asks of it.
class ButtonProbe : public engine::Component, public TouchButtonScreen {
public:
    // The probe passes itself twice, once as the component and once as the screen, so the
    // machine's calls come back into the three overrides below. One update is one step of the
    // machine.
    void update() override { buttons.step(*this, *this); }
    void showPressed(const std::string& buttonName) override { trace += "show " + buttonName + " "; }
    void hidePressed() override { trace += "hide "; }
    void released(engine::GameObject& released) override { trace += "act " + released.name() + " "; }

    TouchButtons buttons{TouchButtonVariant::Panel};
    // Each call is written with a space after it, which is why an expected trace reads "show menu
    // |" with a space before the bar.
    std::string trace;
};

enum class Op { Press, Move, Release, Step };
// A step needs no position, so `at` has a default and Input{Op::Step} is complete without it.
struct Input {
    Op op;
    const char* at = "";
};

struct ButtonCase {
    const char* name;
    TouchButtonVariant variant;
    std::vector<Input> script;
    /// The probe's calls, "|" after each frame.
    std::string trace;
};

const char* variantName(TouchButtonVariant variant) {
    switch (variant) {
    case TouchButtonVariant::Welcome:
        return "Welcome";
    case TouchButtonVariant::Panel:
        return "Panel";
    case TouchButtonVariant::LevelSelect:
        return "LevelSelect";
    }
    return "?";
}

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of ButtonCase. Without it a failing case is printed as raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* out) { *out << c.name << " on " << variantName(c.variant); }

// When the variable is not set the path is relative to the working directory, so the test then has
// to be started from the source root.
std::filesystem::path fixtureAssets() {
    const char* sourceDir = std::getenv("ORCHARD_SOURCE_DIR");
    return std::filesystem::path(sourceDir != nullptr ? sourceDir : ".") / "tests" / "fixtures";
}

class TouchButtonTable : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(TouchButtonTable, CallsTheScreenAsTheMachineSays) {
    const ButtonCase& c = GetParam();
    headless::HeadlessOptions options = launch::headlessGame(nullptr, 1);
    options.assetsRoot = fixtureAssets();
    options.firstScene = "touch_buttons";
    headless::HeadlessApp app(std::move(options));
    // This frame runs before the probe exists, so the trace holds nothing but what the script
    // causes.
    app.step();
    ButtonProbe& probe = app.world().createObject("probe").addComponent<ButtonProbe>();
    // The variant is replaced before the probe's first frame; the member's default never takes
    // part in a case.
    probe.buttons = TouchButtons(c.variant);

    for (const Input& input : c.script) {
        // The lookup is a lambda so that it runs for pointer inputs alone. A step names no object,
        // and dereferencing the result of find() for it would be wrong.
        const auto place = [&] { return pointOf(*app.world().find(input.at)); };
        switch (input.op) {
        case Op::Press:
            app.pressWorld(place());
            break;
        case Op::Move:
            app.moveWorld(place());
            break;
        case Op::Release:
            app.releaseWorld(place());
            break;
        case Op::Step:
            app.step();
            // The bar goes in after the frame, so the calls before it belong to that frame. Two
            // bars in a row mean a frame in which the machine asked for nothing.
            probe.trace += "|";
            break;
        }
    }
    EXPECT_EQ(probe.trace, c.trace);
}

constexpr Input step{Op::Step};
Input press(const char* at) { return {Op::Press, at}; }
Input move(const char* at) { return {Op::Move, at}; }
Input release(const char* at) { return {Op::Release, at}; }

using V = TouchButtonVariant;

// On the Panel variant the first frame writes "show menu |" and the second "act menu hide |": the
// action comes before the look is hidden. Welcome writes no "hide" at all.
const std::vector<Input> kTap = {press("menu"), step, release("menu"), step};
const std::vector<Input> kSlideOff = {press("menu"), step, move("empty"), step, release("empty"), step};
// This script separates the variants. LevelSelect moves the look to "restart" while the finger
// slides, yet the lift only hides it; Panel keeps showing "menu" until the lift. None of the three
// acts, because the press began on another button.
const std::vector<Input> kSlideOnto = {press("menu"), step, move("restart"), step, release("restart"), step};
// The second press lands on no object, so the name of the first is kept.
const std::vector<Input> kKeptName = {press("menu"),  step, move("empty"), step, release("empty"), step,
                                      press("empty"), step, move("menu"),  step, release("menu"),  step};
// Both inputs arrive before the single step, so no frame sees the finger down. Nothing is shown or
// fired, but Panel and LevelSelect still hide on the lift.
const std::vector<Input> kTapInOneFrame = {press("menu"), release("menu"), step};
const std::vector<Input> kPressOnEmpty = {press("empty"), step, release("empty"), step};

INSTANTIATE_TEST_SUITE_P(
    Screens, TouchButtonTable,
    ::testing::Values(
        ButtonCase{"TapFires", V::Welcome, kTap, "show menu |act menu |"},
        ButtonCase{"TapFires", V::Panel, kTap, "show menu |act menu hide |"},
        ButtonCase{"TapFires", V::LevelSelect, kTap, "show menu |act menu hide |"},
        ButtonCase{"SlideOffFiresNothingAndHidesAtOnce", V::Welcome, kSlideOff, "show menu |||"},
        ButtonCase{"SlideOffFiresNothingAndHidesAtOnce", V::Panel, kSlideOff, "show menu ||hide |"},
        ButtonCase{"SlideOffFiresNothingAndHidesAtOnce", V::LevelSelect, kSlideOff, "show menu ||hide |"},
        ButtonCase{"SlideOntoAnotherFiresNothing", V::Welcome, kSlideOnto, "show menu |||"},
        ButtonCase{"SlideOntoAnotherFiresNothing", V::Panel, kSlideOnto, "show menu ||hide |"},
        ButtonCase{"SlideOntoAnotherFiresNothing", V::LevelSelect, kSlideOnto, "show menu |show restart |hide |"},
        ButtonCase{"NameOfAnEarlierPressIsKept", V::Welcome, kKeptName, "show menu |||||act menu |"},
        ButtonCase{"NameOfAnEarlierPressIsKept", V::Panel, kKeptName, "show menu ||hide |||act menu hide |"},
        ButtonCase{"NameOfAnEarlierPressIsKept", V::LevelSelect, kKeptName,
                   "show menu ||hide ||show menu |act menu hide |"},
        ButtonCase{"FirstTapWithinOneFrameFiresNothing", V::Welcome, kTapInOneFrame, "|"},
        ButtonCase{"FirstTapWithinOneFrameFiresNothing", V::Panel, kTapInOneFrame, "hide |"},
        ButtonCase{"FirstTapWithinOneFrameFiresNothing", V::LevelSelect, kTapInOneFrame, "hide |"},
        ButtonCase{"PressOnNoObjectShowsAndFiresNothing", V::Welcome, kPressOnEmpty, "||"},
        ButtonCase{"PressOnNoObjectShowsAndFiresNothing", V::Panel, kPressOnEmpty, "|hide |"},
        ButtonCase{"PressOnNoObjectShowsAndFiresNothing", V::LevelSelect, kPressOnEmpty, "|hide |"}),
    [](const ::testing::TestParamInfo<ButtonCase>& param) {
        // GoogleTest wants unique names made of letters, digits and underscores. The case names
        // repeat for each variant, so the variant is added, as in "TapFires_Welcome".
        return std::string(param.param.name) + "_" + variantName(param.param.variant);
    });

}  // namespace
}  // namespace orchard::game::test
