#pragma once
// Input as the game sees it during one frame: the primary pointer (first touch
// or left mouse button), the back key and typed text. A front end feeds events
// between frames; the engine latches them at the start of the next frame, so a
// press and a release fed before one frame are both seen in that frame.

#include <string>

#include "engine/Math.h"

namespace orchard::engine {

class Input {
public:
    // --- What components read during a frame ---

    /// The pointer went down during this frame.
    bool pointerWentDown() const { return current_.wentDown; }
    /// The pointer went up during this frame.
    bool pointerWentUp() const { return current_.wentUp; }
    /// The pointer is held down at the end of the events of this frame.
    bool pointerHeld() const { return current_.held; }
    /// Pointer position in screen pixels, origin at the bottom left.
    Vec2 pointerPosition() const { return current_.position; }
    /// The back key (Escape on a desktop) went down during this frame.
    bool backWentDown() const { return current_.back; }
    /// Text typed during this frame, UTF-8.
    const std::string& typedText() const { return current_.text; }

    // --- What a front end feeds between frames (positions in pixels, origin bottom left) ---

    void feedPointerDown(Vec2 position);
    void feedPointerMove(Vec2 position);
    void feedPointerUp(Vec2 position);
    void feedBack();
    void feedText(const std::string& utf8);

    /// Makes the events fed since the last frame the current frame's input.
    /// Called by the engine at the start of each frame.
    void latch();
    /// Takes this frame's pointer edges, back key and text away from the game
    /// (something drawn above the scene had them); the pointer reads as not held.
    void withhold();

private:
    struct State {
        bool wentDown = false;
        bool wentUp = false;
        bool held = false;
        bool back = false;
        Vec2 position;
        std::string text;
    };
    State current_;
    State fed_;
};

}  // namespace orchard::engine
