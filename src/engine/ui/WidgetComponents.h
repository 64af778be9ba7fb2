#pragma once

namespace orchard::engine {
class ComponentRegistry;
}

namespace orchard::engine::ui {

/// Registers the widgets under the names scene files use: "Text",
/// "InputField", "Button", "KeyframeAnimation", "ScreenOverlay". Call after
/// the engine's own components. Widgets the registry holds already are left
/// as they are, so the game's registration and the app's may both ask for them.
void registerWidgetComponents(ComponentRegistry& registry);

}  // namespace orchard::engine::ui
