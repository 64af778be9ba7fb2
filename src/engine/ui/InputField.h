#pragma once
// A one-line input field: a tap inside it gives it the keyboard focus, a tap
// elsewhere takes the focus away; while focused, typed text is appended and a
// backspace ("\b" in the typed text, as every front end sends it) removes the
// last character. Shows the placeholder while empty. Other components read
// `text`. Every frame it reports where it is and what it takes
// (Input::placeTextField), and takes the focus a front end feeds
// (Input::feedFieldFocus), for a phone's keyboard.

#include "engine/FieldList.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/RenderBackend.h"
#include "engine/Renderer.h"
#include "engine/ui/Text.h"

#include <string>

namespace orchard::engine {

/// Scene files write keyboards as "text", "email" or "number".
template <>
struct FieldCodec<TextKeyboard> : ValueCodec<TextKeyboard> {
    static void read(TextKeyboard& target, const FieldSource& source);
};

}  // namespace orchard::engine

namespace orchard::engine::ui {

class InputField : public Renderer {
public:
    /// The entered text, UTF-8.
    std::string text;
    /// Shown, in `placeholderColor`, while `text` is empty.
    std::string placeholder;
    Color textColor{0.1f, 0.1f, 0.1f, 1.0f};
    Color placeholderColor{0.5f, 0.5f, 0.5f, 1.0f};
    /// Height of one line in world units.
    float lineHeight = 0.4f;
    TextAlignment alignment = TextAlignment::Center;
    /// The tap area in the object's local units, centred on the object.
    Vec2 size{4.0f, 0.7f};
    /// Most characters (code points) the field takes; 0 for no limit.
    int characterLimit = 0;
    /// The keys a phone's keyboard offers for it.
    TextKeyboard keyboard = TextKeyboard::Text;

    static void describe(FieldList<InputField>& fields) {
        fields.field("text", &InputField::text)
            .field("placeholder", &InputField::placeholder)
            .field("textColor", &InputField::textColor)
            .field("placeholderColor", &InputField::placeholderColor)
            .field("lineHeight", &InputField::lineHeight)
            .field("alignment", &InputField::alignment)
            .field("size", &InputField::size)
            .field("characterLimit", &InputField::characterLimit)
            .field("keyboard", &InputField::keyboard)
            .field("sortingOrder", &InputField::sortingOrder);
    }

    bool focused() const { return focused_; }
    void setFocused(bool focused) { focused_ = focused; }

    void update() override;
    void render(RenderBackend& backend) const override;

private:
    void type(const std::string& typed);

    void place();

    bool focused_ = false;
    /// This field's number for the run, for Input::feedFieldFocus.
    int id_ = nextId();
    static int nextId();
};

/// Number of UTF-8 code points in `text`.
std::size_t codePointCount(const std::string& text);

}  // namespace orchard::engine::ui
