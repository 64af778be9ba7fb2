#pragma once
// The back key of a scene whose way back is a clickable button (the cash-out
// form): when the back key goes down, the button is clicked, so the key does
// exactly what the button does, on every front end.

#include "engine/Component.h"
#include "engine/FieldList.h"
#include "engine/ObjectHandle.h"
#include "engine/ui/Button.h"

namespace orchard::game {

class BackKey : public engine::Component {
public:
    /// The scene's back button; without one the key does nothing.
    engine::ComponentHandle<engine::ui::Button> button;

    static void describe(engine::FieldList<BackKey>& fields) { fields.field("button", &BackKey::button); }

    /// Clicks `button` in the frame the back key goes down.
    void update() override;
};

}  // namespace orchard::game
