#include "engine/ui/WidgetComponents.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/ComponentRegistry.h"
#include "headless/HeadlessApp.h"

namespace orchard::engine::ui {
namespace {

// The front end registers the widgets; what the app registers comes after.
TEST(WidgetComponents, TheFrontEndRegistersEveryWidgetByItsSceneName) {
    headless::HeadlessApp app;
    for (const std::string name : {"Text", "InputField", "Button", "KeyframeAnimation", "ScreenOverlay"})
        EXPECT_NE(app.engine().registry().find(name), nullptr) << name;
}

// Registered once per engine: a second registration is a fault of the caller.
TEST(WidgetComponents, RegisteringThemTwiceIsRefused) {
    ComponentRegistry registry;
    registerWidgetComponents(registry);
    EXPECT_THROW(registerWidgetComponents(registry), std::logic_error);
}

}  // namespace
}  // namespace orchard::engine::ui
