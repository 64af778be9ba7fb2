#include "engine/ui/WidgetComponents.h"

#include <gtest/gtest.h>

#include <typeindex>

#include "engine/ComponentRegistry.h"
#include "engine/ui/KeyframeAnimation.h"

namespace orchard::engine::ui {
namespace {

// The app registers the widgets and so does the game's own registration.
TEST(WidgetComponents, RegisteringThemAgainKeepsTheFirstRegistrationAndThrowsNothing) {
    ComponentRegistry registry;
    registerWidgetComponents(registry);
    const ComponentType* first = registry.find("KeyframeAnimation");
    ASSERT_NE(first, nullptr);
    const auto count = registry.names().size();

    EXPECT_NO_THROW(registerWidgetComponents(registry));
    EXPECT_EQ(registry.find("KeyframeAnimation"), first);
    EXPECT_EQ(registry.find(std::type_index(typeid(KeyframeAnimation))), first);
    EXPECT_EQ(registry.names().size(), count);
}

}  // namespace
}  // namespace orchard::engine::ui
