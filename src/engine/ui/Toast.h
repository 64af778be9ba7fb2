#pragma once
// A short notice at the bottom of the screen, for about two seconds; a newer
// notice replaces the one showing. It lives on an object of its own that
// survives scene loads, made on first use.

#include "engine/Renderer.h"

#include <string>
#include <string_view>

namespace orchard::engine {
class Engine;
}

namespace orchard::engine::ui {

/// Shows `text` (UTF-8, one or more lines) as a toast now.
void showToast(Engine& engine, std::string text);

/// Draws the current toast over every scene renderer. Made by showToast().
class ToastView : public Renderer {
public:
    /// Seconds a notice stays, its last `kFadeSeconds` fading out.
    static constexpr float kShowSeconds = 2.0f;
    static constexpr float kFadeSeconds = 0.3f;
    /// Sprite behind the text (assets/sprites/ui_toast.svg).
    static constexpr std::string_view kBackground = "ui_toast";

    ToastView();

    void show(std::string text);
    /// The notice showing now, or empty.
    std::string_view current() const;

    void render(RenderBackend& backend) const override;

private:
    /// Opacity now: 1 while showing, falling to 0 over the fade.
    float opacity() const;

    std::string text_;
    double shownAt_ = -1;
};

}  // namespace orchard::engine::ui
