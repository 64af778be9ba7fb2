#pragma once
// Input as the game sees it during one frame: the primary pointer (first touch
// or left mouse button), the back key and typed text. A front end feeds events
// between frames; the engine latches them at the start of the next frame, so a
// press and a release fed before one frame are both seen in that frame, and
// every pointer event fed before a frame is kept, in order, as that frame's
// path (a fast swipe feeds several moves between two frames).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace orchard::engine {

/// One pointer event as a front end fed it.
struct PointerSample {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Move;
    /// Screen pixels, origin at the bottom left.
    Vec2 position;
    friend bool operator==(const PointerSample&, const PointerSample&) = default;
};

/// Any event a front end feeds, as handed to a feed listener (recording).
struct FedInput {
    enum class Kind { PointerDown, PointerMove, PointerUp, Back, Text };
    Kind kind = Kind::PointerMove;
    /// Pointer events only: screen pixels, origin at the bottom left.
    Vec2 position;
    /// Text only, UTF-8 ("\b" is a backspace).
    std::string text;
};

/// What a field takes, so that a phone's keyboard can offer the right keys.
enum class TextKeyboard { Text, Email, Number };

/// Where a field that takes typed text stood in one frame, for a front end
/// whose keyboard is the phone's own (it opens only over an editable element
/// of its own, placed over the field).
struct TextFieldPlace {
    /// The field's number for this run (feedFieldFocus).
    int id = 0;
    TextKeyboard keyboard = TextKeyboard::Text;
    /// Its tap area's bounds in screen pixels, origin at the bottom left.
    Vec2 low;
    Vec2 high;
    bool focused = false;
    std::string text;
    /// Most characters it takes; 0 for no limit.
    int characterLimit = 0;
};

class Input {
public:
    // --- What components read during a frame ---

    /// The pointer went down during this frame.
    bool pointerWentDown() const { return current_.wentDown; }
    /// The pointer went up during this frame.
    bool pointerWentUp() const { return current_.wentUp; }
    /// The pointer is held down at the end of the events of this frame.
    bool pointerHeld() const { return current_.held; }
    /// Pointer position in screen pixels, origin at the bottom left: where the
    /// last event of this frame (or of an earlier one) left it.
    Vec2 pointerPosition() const { return current_.position; }
    /// Where the pointer was at the end of the last frame: this frame's path
    /// starts here and runs through pointerSamples().
    Vec2 pointerPathStart() const { return current_.pathStart; }
    /// Every pointer event of this frame, in the order fed; empty when the
    /// pointer did not move, go down or go up.
    const std::vector<PointerSample>& pointerSamples() const { return current_.samples; }
    /// The back key (Escape on a desktop) went down during this frame.
    bool backWentDown() const { return current_.back; }
    /// Text typed during this frame, UTF-8.
    const std::string& typedText() const { return current_.text; }

    /// Frames latched so far: events fed now are seen by frame latchedFrames() + 1.
    long latchedFrames() const { return latchedFrames_; }

    // --- What a front end feeds between frames (positions in pixels, origin bottom left) ---

    void feedPointerDown(Vec2 position);
    void feedPointerMove(Vec2 position);
    void feedPointerUp(Vec2 position);
    /// The back key (Escape on a desktop, the phone's back button) went down.
    void feedBackKey();
    void feedText(const std::string& utf8);
    /// Moves the keyboard focus to the field numbered `id` (0: to none), as
    /// a phone's keyboard's "next" and "done" do. Seen by the next frame; not
    /// handed to the feed listener (only a page's keyboard feeds it).
    void feedFieldFocus(int id) { fed_.fieldFocus = id; }
    /// The focus fed for this frame, if any.
    std::optional<int> fieldFocus() const { return current_.fieldFocus; }

    // --- What the fields that take text report during a frame ---

    /// Called by every such field in its frame step.
    void placeTextField(TextFieldPlace place) { textFields_.push_back(std::move(place)); }
    /// The fields placed during this frame, in the order of their steps.
    const std::vector<TextFieldPlace>& textFields() const { return textFields_; }

    /// Called with every event fed, before it is taken in (a recorder keeps
    /// them). Empty: none. Set it between frames.
    void setFeedListener(std::function<void(const FedInput&)> listener) { listener_ = std::move(listener); }

    /// Makes the events fed since the last frame the current frame's input.
    /// Called by the engine at the start of each frame.
    void latch();
    /// Takes this frame's pointer edges, path, back key, text and focus away from the
    /// game (something drawn above the scene had them); the pointer reads as
    /// not held.
    void withhold();

private:
    struct State {
        bool wentDown = false;
        bool wentUp = false;
        bool held = false;
        bool back = false;
        Vec2 position;
        Vec2 pathStart;
        std::vector<PointerSample> samples;
        std::string text;
        std::optional<int> fieldFocus;
    };
    void feedPointer(PointerSample::Kind kind, Vec2 position);
    void notify(FedInput event);

    State current_;
    State fed_;
    std::vector<TextFieldPlace> textFields_;
    long latchedFrames_ = 0;
    std::function<void(const FedInput&)> listener_;
};

}  // namespace orchard::engine
