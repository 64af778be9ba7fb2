/*
 * Lets the player edit one line of UTF-8 text in a scene object. Each update() first settles the
 * focus, then applies the typed text if the field has it, and last reports the field's screen area
 * and state to the input, so that the report carries this frame's result. Editing works on whole
 * code points, which keeps a multi-byte character from being cut in half.
 */
#include "engine/ui/InputField.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/PointerArea.h"

#include <algorithm>

namespace orchard::engine {

void FieldCodec<TextKeyboard>::read(TextKeyboard& target, const FieldSource& source) {
    const std::string name = source.readString();
    if (name == "text") {
        target = TextKeyboard::Text;
    } else if (name == "email") {
        target = TextKeyboard::Email;
    } else if (name == "number") {
        target = TextKeyboard::Number;
    } else {
        source.fail("expected \"text\", \"email\" or \"number\", got \"" + name + "\"");
    }
}

}  // namespace orchard::engine

namespace orchard::engine::ui {

namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

void removeLastCodePoint(std::string& text) {
    while (!text.empty() && isContinuationByte(text.back())) text.pop_back();
    if (!text.empty()) text.pop_back();
}

// Length in bytes of the UTF-8 sequence starting with `lead`.
std::size_t sequenceLength(char lead) {
    // The cast matters where char is signed: a lead byte such as 0xC3 would be negative there and
    // fail every comparison below.
    const auto byte = static_cast<unsigned char>(lead);
    if (byte >= 0xF0) return 4;
    if (byte >= 0xE0) return 3;
    if (byte >= 0xC0) return 2;
    return 1;
}

}  // namespace

// Counts the bytes that start a character, so "é" (0xC3 0xA9) is two bytes but counts as one.
std::size_t codePointCount(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text) count += isContinuationByte(c) ? 0 : 1;
    return count;
}

int InputField::nextId() {
    static int last = 0;
    return ++last;
}

void InputField::update() {
    // A press outside the field takes its focus away, and a press outranks a focus change reported
    // in the same frame.
    if (input().pointerWentDown()) {
        focused_ = pointerOver(gameObject(), size, camera(), input().pointerPosition());
    } else if (const std::optional<int> focus = input().fieldFocus()) {
        focused_ = *focus == id_;
    }
    if (focused_ && !input().typedText().empty()) type(input().typedText());
    place();
}

void InputField::place() {
    const WorldMatrix world = gameObject().worldMatrix();
    Vec2 low{0, 0};
    Vec2 high{0, 0};
    bool first = true;
    // All four corners are needed because the object may be rotated: at 90 degrees a 4 × 1 field
    // covers an upright 1 × 4 area.
    for (const Vec2 corner : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{-0.5f, 0.5f}, Vec2{0.5f, 0.5f}}) {
        const Vec2 screen = camera().worldToScreen(world.apply(Vec2{corner.x * size.x, corner.y * size.y}));
        low = first ? screen : Vec2{std::min(low.x, screen.x), std::min(low.y, screen.y)};
        high = first ? screen : Vec2{std::max(high.x, screen.x), std::max(high.y, screen.y)};
        first = false;
    }
    input().placeTextField({id_, keyboard, low, high, focused_, text, characterLimit});
}

void InputField::type(const std::string& typed) {
    for (std::size_t i = 0; i < typed.size();) {
        const char c = typed[i];
        // The min keeps a sequence cut off at the end of the input from reaching past it.
        const std::size_t length = std::min(sequenceLength(c), typed.size() - i);
        if (c == '\b') {
            removeLastCodePoint(text);
        } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {  // control characters are not text
            // A limit of 0 or less means no limit. A character over the limit is skipped but the
            // loop goes on: with limit 3 and "abc", typing "d" and a backspace gives "ab".
            if (characterLimit <= 0 || codePointCount(text) < static_cast<std::size_t>(characterLimit)) {
                text.append(typed, i, length);
            }
        }
        i += length;
    }
}

void InputField::render(RenderBackend& backend) const {
    const WorldMatrix world = gameObject().worldMatrix();
    if (text.empty() && !focused_) {
        if (!placeholder.empty())
            backend.drawText({placeholder, world, lineHeight, placeholderColor, alignment, sortingOrder});
        return;
    }
    // A steady caret: a blinking one would shift centred text as it comes and goes.
    const std::string shown = focused_ ? text + "|" : text;
    // The caret exists in the drawn string alone, so it neither enters the text nor counts towards
    // the limit.
    backend.drawText({shown, world, lineHeight, textColor, alignment, sortingOrder});
}

}  // namespace orchard::engine::ui
