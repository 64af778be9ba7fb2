#pragma once
// The demo scene's one piece of behaviour (tests/fixtures/demo): its button
// calls Greet, which reads the input field and answers with a toast. The demo
// scene exercises every widget the front end draws.

#include <filesystem>

#include "engine/Component.h"
#include "engine/FieldList.h"
#include "engine/ObjectHandle.h"
#include "engine/ui/InputField.h"

namespace orchard::engine {
class ComponentRegistry;
}

namespace orchard::sdl::testing {

class DemoGreeter : public engine::Component {
public:
    engine::ComponentHandle<engine::ui::InputField> nameField;

    static void describe(engine::FieldList<DemoGreeter>& fields) {
        fields.field("nameField", &DemoGreeter::nameField).action("Greet", &DemoGreeter::Greet);
    }

    /// Shows "Hello, NAME!" for the name typed into `nameField`.
    void Greet();
};

/// The app's components and "DemoGreeter", everything the demo scene uses.
void registerDemoComponents(engine::ComponentRegistry& registry);

/// The assets root of the demo scene and its sprites: tests/fixtures/demo.
std::filesystem::path demoAssets();

}  // namespace orchard::sdl::testing
