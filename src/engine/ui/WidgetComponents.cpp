/*
 * Ties each widget type to its name in the component registry.
 */
#include "engine/ui/WidgetComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyframeAnimation.h"
#include "engine/ui/ScreenOverlay.h"
#include "engine/ui/Text.h"

namespace orchard::engine::ui {

void registerWidgetComponents(ComponentRegistry& registry) {
    // Existing scenes refer to these strings, so changing one leaves them naming a component that
    // is not registered.
    registry.add<Text>("Text");
    registry.add<InputField>("InputField");
    registry.add<Button>("Button");
    registry.add<KeyframeAnimation>("KeyframeAnimation");
    registry.add<ScreenOverlay>("ScreenOverlay");
}

}  // namespace orchard::engine::ui
