#pragma once
// The press, hold and release machine that every menu screen runs over its
// sprite buttons, once per rendered frame. A button is a scene object with a
// 2D collider whose name is its key; names are compared, not identities. The
// pressed look comes on while the finger is down, and the action fires when
// the finger is lifted over an object of the same name as the one first
// pressed.

#include <string>

#include "engine/Math.h"

namespace orchard::engine {
class Component;
class GameObject;
}  // namespace orchard::engine

namespace orchard::game {

/// The three screen-specific operations the machine calls, only from the
/// owning screen's own per-frame step.
class TouchButtonScreen {
public:
    virtual ~TouchButtonScreen() = default;
    /// Shows the pressed look of the button called `buttonName`; other names are ignored.
    virtual void showPressed(const std::string& buttonName) = 0;
    /// Hides every pressed look of the screen and restores what showPressed changed.
    virtual void hidePressed() = 0;
    /// The finger was lifted over `released`, whose name equals the name the
    /// press landed on. Screens run that button's action from here.
    virtual void released(engine::GameObject& released) = 0;
};

/// How one screen's machine differs from the others.
enum class TouchButtonVariant {
    /// The welcome screen: hidePressed is never called.
    Welcome,
    /// Pause, game over and win: hidePressed in every frame without a held finger.
    Panel,
    /// The level select: the pressed look follows the finger on every held
    /// frame, and hidePressed runs in every frame without a held finger.
    LevelSelect,
};

class TouchButtons {
public:
    explicit TouchButtons(TouchButtonVariant variant) : variant_(variant) {}

    /// One per-frame step of `owner`'s screen, in this order: press, release
    /// (with the release test), hold (the press is taken on its first held
    /// frame), idle (hidePressed where the variant calls it). A press and a
    /// release in one frame are both handled; the release then sees `pressedName`
    /// as the previous press left it. The screen's back key comes after this.
    void step(engine::Component& owner, TouchButtonScreen& screen);

    /// The scene object whose 2D collider overlaps the world point under the
    /// screen pixel `pos` (origin bottom left), or nullptr.
    static engine::GameObject* objectUnder(engine::Component& owner, engine::Vec2 pos);

    /// The pointer is down: set in the frame it goes down, cleared in the frame it goes up.
    bool held = false;
    /// The current press has been taken (looked up on its first held frame).
    bool pressTaken = false;
    /// Name of the object the last taken press landed on. Replaced only when a
    /// taken press lands on an object; never cleared.
    std::string pressedName;

private:
    TouchButtonVariant variant_;
};

}  // namespace orchard::game
