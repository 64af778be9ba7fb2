#pragma once
// Short notices for the player, drawn where the screen keeps room for them
// (a NoticePlace; near the bottom when it has none) and above
// everything else (scene, fade, panels and overlays). Each stays long enough to be
// read (a base time and a time per character), wrapped to the screen's width
// in at most three lines; a notice that comes while another shows waits its
// turn. The engine owns the one queue, advances it with the frame's real time
// (so a notice runs out also while the game's clock stands) and draws it last.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/RenderBackend.h"

namespace orchard::engine {

class Camera;

class Toasts {
public:
    /// Seconds a notice stays: the base plus the time per character; the
    /// last `kFadeSeconds` of it fading out.
    static constexpr float kBaseSeconds = 2.0f;
    static constexpr float kSecondsPerCharacter = 0.06f;
    static constexpr float kFadeSeconds = 0.3f;
    /// Lines a notice may take; what does not fit ends in "…".
    static constexpr int kMaxLines = 3;
    /// Notices kept waiting behind the one showing; later ones are dropped.
    static constexpr std::size_t kMaxWaiting = 4;
    /// Text line height, as a share of the screen height (31 px of 960).
    static constexpr float kLineHeightShare = 0.032f;
    /// Free room at each side of the box, as a share of the screen width.
    static constexpr float kSideMarginShare = 0.05f;
    /// Sprite behind the text (assets/sprites/ui_toast.svg).
    static constexpr std::string_view kBackground = "ui_toast";

    /// Queues `text` (UTF-8; '\n' starts a new line). Empty text, and a text
    /// equal to the one showing or the last one waiting, is not queued again.
    void show(std::string text);

    /// Takes `text` away at once, showing or waiting (a progress notice
    /// whose outcome is known); the next waiting notice shows in its place.
    void dismiss(std::string_view text);

    /// Called by the engine once per frame with the frame's time.
    void advance(float seconds);

    /// The notice showing now, or empty.
    std::string_view current() const;
    /// The newest notice: the last one waiting, else the one showing, else empty.
    std::string_view latest() const;
    /// Notices waiting behind it.
    std::size_t waiting() const { return waiting_.size(); }

    /// How long `text` stays on screen, in seconds.
    static float secondsFor(std::string_view text);

    /// The current notice's lines as drawn on a screen of `camera`'s size,
    /// measured by `backend`. Empty when nothing shows.
    const std::vector<std::string>& lines(const Camera& camera, RenderBackend& backend);
    /// The widest a line may be on a screen `screenWidth` pixels wide, and the
    /// text's pixel size on one `screenHeight` pixels tall.
    static float maxLineWidth(int screenWidth, int screenHeight);
    static int pixelSize(int screenHeight);

    /// Draws the current notice, if any, its box centred on world height
    /// `centreY` when given (kept on the screen), else near the bottom;
    /// called by the engine after the overlays.
    void draw(const Camera& camera, RenderBackend& backend, std::optional<float> centreY = std::nullopt);
    /// The box (pixels, origin bottom left) of the notice drawn in the last
    /// draw; empty when none showed.
    const std::optional<ScreenRect>& lastBox() const { return lastBox_; }

private:
    float opacity() const;

    std::string showing_;
    float age_ = 0;
    std::optional<ScreenRect> lastBox_;
    std::deque<std::string> waiting_;
    // The lines of `showing_` for the screen size they were measured at.
    std::vector<std::string> lines_;
    std::string linesFor_;
    int linesWidth_ = 0;
    int linesHeight_ = 0;
};

}  // namespace orchard::engine
