#pragma once
// SDL events in the game's terms: mouse and touch become one primary pointer
// with its position on the letterboxed screen (pixels, origin bottom-left);
// Escape and the phone's back key become the back key; text input becomes typed
// text for input fields.

#include "frontend_sdl/ScreenMapping.h"

#include <SDL.h>

#include <optional>
#include <string>
#include <variant>

namespace orchard::sdl {

enum class PointerAction { Down, Move, Up };

struct PointerEvent {
    PointerAction action = PointerAction::Move;
    ScreenPoint position;
};
struct BackKeyEvent {};
/// UTF-8 text typed by the user (one or more characters).
struct TextEvent {
    std::string text;
};
/// Backspace pressed: input fields delete their last character.
struct BackspaceEvent {};
/// The window was resized, moved to a display of another density, or its
/// content was lost (exposed again, render targets reset): lay out and redraw.
struct WindowChangedEvent {};
struct QuitEvent {};

using InputEvent = std::variant<PointerEvent, BackKeyEvent, TextEvent, BackspaceEvent, WindowChangedEvent, QuitEvent>;

/// Keeps which finger is the primary pointer: the first one down until it lifts;
/// other fingers are ignored meanwhile.
class EventTranslator {
public:
    /// The game's reading of `event` under the current `mapping`, or nothing
    /// for events the game does not use.
    std::optional<InputEvent> translate(const SDL_Event& event, const ScreenMapping& mapping);

private:
    std::optional<SDL_FingerID> primaryFinger_;
};

}  // namespace orchard::sdl
