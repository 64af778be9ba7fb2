/*
 * Gives a field the focus by tap, edits its text from typed input and draws the result. Editing
 * goes by UTF-8 code points, so a backspace or the limit does not split a well-formed character.
 */
#include "engine/ui/InputField.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/PointerArea.h"

#include <algorithm>

namespace orchard::engine::ui {

namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Strips trailing continuation bytes, then the lead byte: for é, stored as C3 A9, A9 goes first
// and C3 second. Empty text stays empty.
void removeLastCodePoint(std::string& text) {
    while (!text.empty() && isContinuationByte(text.back())) text.pop_back();
    if (!text.empty()) text.pop_back();
}

// Length in bytes of the UTF-8 sequence starting with `lead`.
std::size_t sequenceLength(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    if (byte >= 0xF0) return 4;
    if (byte >= 0xE0) return 3;
    if (byte >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::size_t codePointCount(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text) count += isContinuationByte(c) ? 0 : 1;
    return count;
}

void InputField::update() {
    // Focus is settled before typing, so text arriving in the same frame as a tap follows the new
    // focus.
    if (input().pointerWentDown()) focused_ = pointerOver(gameObject(), size, camera(), input().pointerPosition());
    if (focused_ && !input().typedText().empty()) type(input().typedText());
}

void InputField::type(const std::string& typed) {
    for (std::size_t i = 0; i < typed.size();) {
        const char c = typed[i];
        // Capped at the bytes left, so a sequence cut off at the end of the input cannot carry i
        // past it.
        const std::size_t length = std::min(sequenceLength(c), typed.size() - i);
        if (c == '\b') {
            removeLastCodePoint(text);
        } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {  // control characters are not text
            // Checked for each code point, so a backspace within the same input makes room again:
            // with limit 3 and text abc, typing d, backspace, e gives abe.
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
    backend.drawText({shown, world, lineHeight, textColor, alignment, sortingOrder});
}

}  // namespace orchard::engine::ui
