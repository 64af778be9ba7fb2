#pragma once
// The demo scene's one piece of behaviour: its button calls Greet, which reads
// the input field and answers with a toast.

#include "engine/Component.h"
#include "engine/FieldList.h"
#include "engine/ObjectHandle.h"
#include "engine/ui/InputField.h"

namespace orchard::app {

class DemoGreeter : public engine::Component {
public:
    engine::ComponentHandle<engine::ui::InputField> nameField;

    static void describe(engine::FieldList<DemoGreeter>& fields) {
        fields.field("nameField", &DemoGreeter::nameField).action("Greet", &DemoGreeter::Greet);
    }

    /// Shows "Hello, NAME!" for the name typed into `nameField`.
    void Greet();
};

}  // namespace orchard::app
