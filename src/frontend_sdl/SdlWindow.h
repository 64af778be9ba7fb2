#pragma once
// The game's window and its renderer: portrait, resizable, HiDPI aware, vsync.
// The renderer is SDL's choice, or its software renderer on a machine without
// a graphics device (RendererChoice.h).
// The game's screen keeps its aspect inside the window, with bars on the sides
// or above and below; everything is drawn inside that letterboxed viewport.
// The renderer's own viewport is never set: SDL would then rewrite the
// coordinates of touch events relative to it, and the event translation
// already does that from the window's coordinates.
// Frames are drawn into a canvas texture the size of the drawable, which is
// copied to the window on present: it keeps the last picture, so that a frame
// can redraw only the part of it that changed. Where the window's own drawing
// buffer keeps its picture (a browser's canvas asked to), frames are drawn onto
// it directly: the copy of every pixel on every present, and the render target
// switches, whose completeness checks make a browser wait for its GPU, go.

#include "frontend_sdl/ScreenMapping.h"
#include "frontend_sdl/SdlHandles.h"

#include <optional>
#include <string>

namespace orchard::sdl {

struct WindowSettings {
    std::string title = "Orchard";
    /// Window size in window units; also the aspect that the screen keeps.
    int width = 540;
    int height = 960;
    bool vsync = true;
    /// Hidden windows are used by tests and benchmarks that never show a frame.
    bool hidden = false;
    /// The window's drawing buffer keeps its picture from one present to the
    /// next, so that frames draw onto it directly.
    bool keepsPicture = false;
};

/// An RGBA colour, 0..255 per channel.
struct Rgba {
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 255;
};

/// Owns the SDL window and renderer. Needs a live SdlRuntime.
class SdlWindow {
public:
    /// @throws SdlError when the window or the renderer cannot be made.
    explicit SdlWindow(const WindowSettings& settings);

    SDL_Window* window() const { return window_.get(); }
    SDL_Renderer* renderer() const { return renderer_.get(); }

    /// The current placement of the screen in the window. Call refreshLayout()
    /// after a resize or display change so that it follows.
    const ScreenMapping& mapping() const { return mapping_; }
    /// Re-reads window and drawable sizes. Returns true when the viewport changed.
    bool refreshLayout();

    /// Clears the whole drawable (or only `region` of it, drawable pixels) to
    /// `bars`, then the viewport within it to `background`, and leaves drawing
    /// clipped to the viewport (within `region`); the rest of the picture stays.
    /// A `region` must not be empty and must lie inside the drawable.
    void beginFrame(Rgba bars, Rgba background, std::optional<PixelRect> region = std::nullopt);
    /// Shows the picture drawn so far; drawing then goes on on that picture.
    void present();
    /// Resizes the window (window units); refreshLayout() is called.
    void resize(int width, int height);
    /// True while the window is hidden or minimised.
    bool hidden() const;
    /// The refresh rate of the window's display in hertz; 0 when unknown.
    int refreshRate() const;

private:
    /// Makes the canvas the drawable's size when it is not (or is missing);
    /// without a canvas, notes the drawable's size.
    void fitCanvas(int drawableWidth, int drawableHeight);

    WindowHandle window_;
    RendererHandle renderer_;
    bool keepsPicture_;
    /// None where the window keeps its picture itself.
    TextureHandle canvas_;
    int canvasWidth_ = 0;
    int canvasHeight_ = 0;
    int logicalWidth_;
    int logicalHeight_;
    ScreenMapping mapping_;
};

}  // namespace orchard::sdl
