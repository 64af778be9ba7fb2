#pragma once
// A phone's keyboard for the game's input fields. A phone opens its keyboard
// only for an editable element of the page, focused while the player's touch
// is handled: so the page keeps one text input of its own, placed unseen over
// the field the game has focused. A touch that ends over a field (where the
// fields were in the last frame) focuses it, with the keyboard the field asks
// for (e-mail, digits, text) and "next" or "done" on its enter key; what the
// keyboard types goes to the game as typed text, a change in the middle as
// backspaces and the new rest; "next" moves the game's focus to the field
// below, "done" and a focus the game gives up close the keyboard. The keys
// typed there reach only that element (SDL does not see them twice), but
// Escape, the back key. A mouse click focuses no element: a desktop types
// through SDL as before. The page's meta viewport asks the browser to shrink
// the page above an open keyboard, so the canvas, and the field on it, stay
// in sight.

namespace orchard::engine {
class Camera;
class Input;
}  // namespace orchard::engine

namespace orchard::web {

/// Makes the page's text input and starts listening for touches ending over a field. Call once.
void listenForPageKeyboard();

/// Before a frame: what the page's keyboard typed, and the focus its
/// "next" or "done" moved, fed to `input` in the order they came (a focus
/// moved after some typing waits for the next frame).
void feedPageKeyboard(engine::Input& input);

/// After a frame: the fields that frame placed, for the page's input to
/// follow (its place, its keyboard, its text).
void showPageKeyboardFields(const engine::Input& input, const engine::Camera& camera);

}  // namespace orchard::web
