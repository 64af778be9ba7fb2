#pragma once
// A text widget: one line (or lines split by "\n") drawn at its object's world
// placement. The front end lays the glyphs out; headless runs record the text.

#include "engine/FieldList.h"
#include "engine/Math.h"
#include "engine/RenderBackend.h"
#include "engine/Renderer.h"

#include <string>

namespace orchard::engine {

/// Scene files write alignments as "left", "center" or "right".
template <>
struct FieldCodec<TextAlignment> : ValueCodec<TextAlignment> {
    static void read(TextAlignment& target, const FieldSource& source);
};

}  // namespace orchard::engine

namespace orchard::engine::ui {

class Text : public Renderer {
public:
    /// UTF-8.
    std::string text;
    /// Colour, opacity included.
    Color color;
    /// Height of one line in world units (before the object's scale).
    float lineHeight = 0.5f;
    /// Which side of the text sits at the object's position.
    TextAlignment alignment = TextAlignment::Center;

    static void describe(FieldList<Text>& fields) {
        fields.field("text", &Text::text)
            .field("color", &Text::color)
            .field("lineHeight", &Text::lineHeight)
            .field("alignment", &Text::alignment)
            .field("sortingOrder", &Text::sortingOrder);
    }

    void render(RenderBackend& backend) const override;
};

}  // namespace orchard::engine::ui
