#pragma once

namespace orchard::engine {
class ComponentRegistry;
}

namespace orchard::engine::ui {

/// Registers the widgets under the names scene files use: "Text",
/// "InputField", "Button", "KeyframeAnimation", "ScreenOverlay". The front
/// ends call it once per engine, after the engine's own components.
/// @throws std::logic_error when a widget is registered already.
void registerWidgetComponents(ComponentRegistry& registry);

}  // namespace orchard::engine::ui
