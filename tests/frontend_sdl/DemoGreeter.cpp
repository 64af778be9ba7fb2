/*
 * Supplies the demo scene's behaviour: a button action that turns the input field's text into a
 * toast, the component registration and the assets path.
 */
#include "DemoGreeter.h"

#include <cstdlib>

#include "engine/ComponentRegistry.h"
#include "engine/ui/Toast.h"
#include "game/RegisterGameComponents.h"

namespace orchard::sdl::testing {

void DemoGreeter::Greet() {
    const engine::ui::InputField* field = nameField.get();
    // An unset field handle counts as an empty name, so both cases ask for a name.
    const std::string name = field != nullptr ? field->text : std::string();
    engine::ui::showToast(engine(), name.empty() ? "Type a name first" : "Hello, " + name + "!");
}

void registerDemoComponents(engine::ComponentRegistry& registry) {
    game::registerGameComponents(registry);
    registry.add<DemoGreeter>("DemoGreeter");
}

std::filesystem::path demoAssets() {
    // Without the variable the path is relative to the working directory, which must then be the
    // source root.
    const char* sourceDir = std::getenv("ORCHARD_SOURCE_DIR");
    return std::filesystem::path(sourceDir != nullptr ? sourceDir : ".") / "tests" / "fixtures" / "demo";
}

}  // namespace orchard::sdl::testing
