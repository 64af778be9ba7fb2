#include "engine/ui/WidgetComponents.h"

#include <string>
#include <typeindex>

#include "engine/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyframeAnimation.h"
#include "engine/ui/ScreenOverlay.h"
#include "engine/ui/Text.h"

namespace orchard::engine::ui {

namespace {

template <class T>
void addOnce(ComponentRegistry& registry, std::string name) {
    if (registry.find(std::type_index(typeid(T))) == nullptr) registry.add<T>(std::move(name));
}

}  // namespace

void registerWidgetComponents(ComponentRegistry& registry) {
    addOnce<Text>(registry, "Text");
    addOnce<InputField>(registry, "InputField");
    addOnce<Button>(registry, "Button");
    addOnce<KeyframeAnimation>(registry, "KeyframeAnimation");
    addOnce<ScreenOverlay>(registry, "ScreenOverlay");
}

}  // namespace orchard::engine::ui
