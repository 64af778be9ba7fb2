/*
 * Turns a failed step into one warning that names the object, component type and step, followed by
 * the exception's text.
 */
#include "engine/StepGuard.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "platform/Log.h"

namespace orchard::engine {

void reportStepFailure(const Component& component, const char* step, const std::exception& error) {
    // The type can be null, so the name is read only after a check.
    const ComponentType* type = component.type();
    platform::logWarning("object \"" + component.gameObject().name() + "\", component \"" +
                         (type != nullptr ? type->name : std::string("(unregistered)")) + "\", " + step +
                         " ended early: " + error.what());
}

}  // namespace orchard::engine
