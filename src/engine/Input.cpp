#include "engine/Input.h"

namespace orchard::engine {

void Input::feedPointerDown(Vec2 position) {
    fed_.wentDown = true;
    fed_.held = true;
    fed_.position = position;
}

void Input::feedPointerMove(Vec2 position) { fed_.position = position; }

void Input::feedPointerUp(Vec2 position) {
    fed_.wentUp = true;
    fed_.held = false;
    fed_.position = position;
}

void Input::feedBack() { fed_.back = true; }

void Input::feedText(const std::string& utf8) { fed_.text += utf8; }

void Input::latch() {
    current_ = fed_;
    // Edges and text belong to one frame; the held state and the position persist.
    fed_.wentDown = false;
    fed_.wentUp = false;
    fed_.back = false;
    fed_.text.clear();
}

void Input::withhold() {
    const Vec2 position = current_.position;
    current_ = State{};
    current_.position = position;
}

}  // namespace orchard::engine
