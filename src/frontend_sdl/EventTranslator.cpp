/*
 * Reduces SDL events to the few inputs the game uses, each call giving at most one. Mouse
 * positions come in window coordinates and finger positions as fractions of the window, hence the
 * two mapping calls. The followed finger is the only state kept between calls, so one translator
 * must see the events in order.
 */
#include "frontend_sdl/EventTranslator.h"

namespace orchard::sdl {

std::optional<InputEvent> EventTranslator::translate(const SDL_Event& event, const ScreenMapping& mapping) {
    switch (event.type) {
    case SDL_QUIT:
        return QuitEvent{};
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED || event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            return WindowChangedEvent{};
        }
        return std::nullopt;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        return WindowChangedEvent{};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL can also report a touch as a mouse event with this id; without the test one tap
        // would count twice.
        if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        return PointerEvent{event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                            mapping.fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y))};
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        return PointerEvent{PointerAction::Move,
                            mapping.fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))};
    case SDL_FINGERDOWN:
        if (primaryFinger_) return std::nullopt;
        primaryFinger_ = event.tfinger.fingerId;
        return PointerEvent{PointerAction::Down, mapping.fromNormalised(event.tfinger.x, event.tfinger.y)};
    case SDL_FINGERMOTION:
        // An empty primaryFinger_ equals no id, so motion without a followed finger is dropped as
        // well.
        if (primaryFinger_ != event.tfinger.fingerId) return std::nullopt;
        return PointerEvent{PointerAction::Move, mapping.fromNormalised(event.tfinger.x, event.tfinger.y)};
    case SDL_FINGERUP:
        if (primaryFinger_ != event.tfinger.fingerId) return std::nullopt;
        // A second finger still down is not adopted; the next one to touch becomes the pointer.
        primaryFinger_.reset();
        return PointerEvent{PointerAction::Up, mapping.fromNormalised(event.tfinger.x, event.tfinger.y)};
    case SDL_KEYDOWN:
        if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE || event.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
            // Holding the key counts as one press, whereas repeats of Backspace below pass through
            // and keep deleting.
            if (event.key.repeat != 0) return std::nullopt;
            return BackKeyEvent{};
        }
        if (event.key.keysym.scancode == SDL_SCANCODE_BACKSPACE) return BackspaceEvent{};
        return std::nullopt;
    case SDL_TEXTINPUT:
        // The text is copied into the event's own string, so it outlives the SDL event.
        return TextEvent{event.text.text};
    default:
        return std::nullopt;
    }
}

}  // namespace orchard::sdl
