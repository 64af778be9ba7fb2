#pragma once
// Our engine's drawing, done with SDL: world-space sprites and texts through
// the camera onto the letterboxed screen, and the immediate-mode screen
// textures on top. Textures are rasterised at the camera's pixels per world
// unit, so a resize or a move to a denser display re-rasterises them.
// A frame that asks for exactly the drawing already on screen (an idle board)
// is neither drawn nor presented again, and a frame that changes a part of it
// (a shrinking time bar) redraws only that part: with software rendering,
// drawing is nearly all of the game's work.

#include "engine/RenderBackend.h"
#include "frontend_sdl/SdlCanvas.h"
#include "frontend_sdl/SdlWindow.h"
#include "frontend_sdl/TextRenderer.h"
#include "frontend_sdl/TextureCache.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orchard::sdl {

class SdlRenderBackend : public engine::RenderBackend {
public:
    /// `window` must outlive the backend. Sprites come from `spritesDir`.
    /// @throws SdlError or std::runtime_error when the font cannot be found or opened.
    SdlRenderBackend(SdlWindow& window, const std::filesystem::path& spritesDir);

    void beginFrame(const engine::Camera& camera) override;
    void drawSprite(const engine::SpriteInstance& sprite) override;
    void drawText(const engine::TextInstance& text) override;
    void drawScreenTexture(std::string_view sprite, const engine::ScreenRect& rect, const engine::Color& color,
                           int depth) override;
    void provideSprite(std::string_view name, std::string_view svg) override;
    /// Measured with the font the text is drawn in.
    float textWidth(std::string_view text, int pixelSize) override;
    void present() override;

    /// Saves the next frame as PNG just before it is presented (or, when it
    /// is unchanged, the picture on screen).
    void saveNextFrame(std::filesystem::path file) { screenshotFile_ = std::move(file); }
    /// The window's content may be lost or laid out anew (exposed, resized):
    /// the next frame is drawn even when unchanged.
    void redrawNextFrame() { redrawNeeded_ = true; }
    /// Frames ended so far, drawn or not.
    int presentCount() const { return presentCount_; }
    /// Frames drawn and presented so far; an unchanged frame is not.
    int drawnCount() const { return drawnCount_; }

private:
    /// One drawing call of a frame, kept to compare with the frame on screen.
    struct DrawCall {
        bool isText = false;
        /// The sprite, or the line of text.
        std::string name;
        /// For a text: its anchor is `quad.centre` and its colour `quad.tint`.
        SpriteQuad quad;
        int pixelSize = 0;
        engine::TextAlignment align = engine::TextAlignment::Center;
    };
    /// True when `a` and `b` put the same pixels on screen: places and sizes
    /// to the pixel, turns to a tenth of a degree, colours to 8 bits. A
    /// shrinking bar or a piece settling by a fraction of a pixel is then
    /// drawn again only when it shows.
    static bool sameOnScreen(const DrawCall& a, const DrawCall& b);
    /// Keeps `call`, and draws it at once when the whole frame is drawn.
    void record(DrawCall call);
    void perform(const DrawCall& call);
    /// The drawable pixels where this frame's calls differ from the shown
    /// frame's; none when they put the same pixels on screen.
    std::optional<PixelRect> changedRegion();
    /// The screen rectangle `call` covers, as (left, bottom, right, top); none
    /// for a text with nothing to show.
    std::optional<std::array<float, 4>> bounds(const DrawCall& call);

    SdlWindow& window_;
    TextureCache textures_;
    TextRenderer text_;
    SdlCanvas canvas_;
    const engine::Camera* camera_ = nullptr;
    float pixelsPerUnit_ = 1;
    std::filesystem::path screenshotFile_;
    std::vector<DrawCall> calls_;
    std::vector<DrawCall> shown_;
    bool drawing_ = false;
    bool redrawNeeded_ = true;
    int presentCount_ = 0;
    int drawnCount_ = 0;
};

}  // namespace orchard::sdl
