/*
 * Passes a widget's text and placement to the render backend, and reads alignment names from field
 * data.
 */
#include "engine/ui/Text.h"

#include "engine/GameObject.h"

namespace orchard::engine {

void FieldCodec<TextAlignment>::read(TextAlignment& target, const FieldSource& source) {
    const std::string name = source.readString();
    if (name == "left") {
        target = TextAlignment::Left;
    } else if (name == "center") {
        target = TextAlignment::Center;
    } else if (name == "right") {
        target = TextAlignment::Right;
    } else {
        // Matching is exact, so "Center" ends here too, with target left unassigned.
        source.fail("expected \"left\", \"center\" or \"right\", got \"" + name + "\"");
    }
}

}  // namespace orchard::engine

namespace orchard::engine::ui {

void Text::render(RenderBackend& backend) const {
    if (text.empty()) return;
    // The values are matched by position, so their order matters.
    backend.drawText({text, gameObject().worldMatrix(), lineHeight, color, alignment, sortingOrder});
}

}  // namespace orchard::engine::ui
