/*
 * Gathers events in fed_ while current_ holds what the running frame reads. Pointer, back key and
 * text feeds tell the listener first, then record the event. latch() moves the record into
 * current_ and readies fed_ for the next frame; withhold() blanks current_ alone, so it has to
 * follow latch().
 */
#include "engine/Input.h"

#include <utility>

namespace orchard::engine {

void Input::notify(FedInput event) {
    if (listener_) listener_(event);
}

void Input::feedPointer(PointerSample::Kind kind, Vec2 position) {
    fed_.position = position;
    fed_.samples.push_back(PointerSample{kind, position});
}

void Input::feedPointerDown(Vec2 position) {
    notify({FedInput::Kind::PointerDown, position, {}});
    fed_.wentDown = true;
    fed_.held = true;
    feedPointer(PointerSample::Kind::Down, position);
}

void Input::feedPointerMove(Vec2 position) {
    notify({FedInput::Kind::PointerMove, position, {}});
    feedPointer(PointerSample::Kind::Move, position);
}

void Input::feedPointerUp(Vec2 position) {
    notify({FedInput::Kind::PointerUp, position, {}});
    // Leaves wentDown set: a down and an up before one latch() give both edges true with held
    // false.
    fed_.wentUp = true;
    fed_.held = false;
    feedPointer(PointerSample::Kind::Up, position);
}

void Input::feedBackKey() {
    notify({FedInput::Kind::Back, {}, {}});
    fed_.back = true;
}

void Input::feedText(const std::string& utf8) {
    notify({FedInput::Kind::Text, {}, utf8});
    fed_.text += utf8;
}

void Input::latch() {
    ++latchedFrames_;
    // The vectors swap rather than copy: a frame allocates nothing once they have grown.
    current_.samples.clear();
    // fed_ receives the vector just cleared; without that, last frame's samples would be fed
    // again.
    std::swap(current_.samples, fed_.samples);
    current_.text.clear();
    std::swap(current_.text, fed_.text);
    current_.wentDown = fed_.wentDown;
    current_.wentUp = fed_.wentUp;
    current_.held = fed_.held;
    current_.back = fed_.back;
    current_.pathStart = fed_.pathStart;
    current_.position = fed_.position;
    current_.fieldFocus = std::exchange(fed_.fieldFocus, std::nullopt);
    textFields_.clear();
    // Edges, the path and text belong to one frame; the held state and the position persist.
    fed_.wentDown = false;
    fed_.wentUp = false;
    fed_.back = false;
    // Has to follow the copy of pathStart above, or the path would start at its own end.
    fed_.pathStart = fed_.position;
}

void Input::withhold() {
    const Vec2 position = current_.position;
    current_.wentDown = false;
    current_.wentUp = false;
    // fed_.held is untouched, so a pointer still down reads as held again after the next latch().
    current_.held = false;
    current_.back = false;
    current_.samples.clear();
    current_.text.clear();
    current_.fieldFocus.reset();
    current_.pathStart = position;
}

}  // namespace orchard::engine
