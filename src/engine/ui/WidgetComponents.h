#pragma once

namespace orchard::engine {
class ComponentRegistry;
}

namespace orchard::engine::ui {

/// Registers the widgets under the names scene files use: "Text",
/// "InputField", "Button", "KeyframeAnimation", "ScreenOverlay".
/// Call once per registry, after the engine's own components.
void registerWidgetComponents(ComponentRegistry& registry);

}  // namespace orchard::engine::ui
