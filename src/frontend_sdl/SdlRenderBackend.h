#pragma once
// Our engine's drawing, done with SDL: world-space sprites and texts through
// the camera onto the letterboxed screen, and the immediate-mode screen
// textures on top. Textures are rasterised at the camera's pixels per world
// unit, so a resize or a move to a denser display re-rasterises them.

#include "engine/RenderBackend.h"
#include "frontend_sdl/SdlCanvas.h"
#include "frontend_sdl/SdlWindow.h"
#include "frontend_sdl/TextRenderer.h"
#include "frontend_sdl/TextureCache.h"

#include <filesystem>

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
    void present() override;

    /// Saves the next frame as PNG just before it is presented.
    void saveNextFrame(std::filesystem::path file) { screenshotFile_ = std::move(file); }
    /// Frames presented so far.
    int presentCount() const { return presentCount_; }

private:
    SdlWindow& window_;
    TextureCache textures_;
    TextRenderer text_;
    SdlCanvas canvas_;
    const engine::Camera* camera_ = nullptr;
    float pixelsPerUnit_ = 1;
    std::filesystem::path screenshotFile_;
    int presentCount_ = 0;
};

}  // namespace orchard::sdl
