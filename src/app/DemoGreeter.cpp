/*
 * Shows a toast built from the input field's text; without a field it asks for a name.
 */
#include "app/DemoGreeter.h"

#include "engine/ui/Toast.h"

namespace orchard::app {

void DemoGreeter::Greet() {
    const engine::ui::InputField* field = nameField.get();
    const std::string name = field != nullptr ? field->text : std::string();
    engine::ui::showToast(engine(), name.empty() ? "Type a name first" : "Hello, " + name + "!");
}

}  // namespace orchard::app
