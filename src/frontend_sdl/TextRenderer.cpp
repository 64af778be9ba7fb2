/*
 * Keeps two caches, open fonts by pixel size and rendered texts by text and size. textTexture()
 * stamps what it returns with the current frame number, and endFrame(), called once a frame, drops
 * entries whose stamp is too old and advances the number. Fonts stay open as long as the renderer
 * object.
 */
#include "frontend_sdl/TextRenderer.h"

#include "frontend_sdl/SdlError.h"

#include <algorithm>

namespace orchard::sdl {

namespace {
constexpr int kMaxPixelSize = 512;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::filesystem::path fontFile)
    : renderer_(renderer), fontFile_(std::move(fontFile)) {
    font(16);  // fails here, at start-up, when the font file is unusable
}

TTF_Font* TextRenderer::font(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto& slot = fonts_[pixelSize];
    if (!slot) slot.reset(checkSdl(TTF_OpenFont(fontFile_.c_str(), pixelSize), "TTF_OpenFont"));
    return slot.get();
}

const TextTexture* TextRenderer::textTexture(std::string_view utf8Text, int pixelSize) {
    if (utf8Text.empty()) return nullptr;
    // Clamped before the key is built, so that sizes 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    std::pair<std::string, int> key(std::string(utf8Text), pixelSize);
    if (auto found = texts_.find(key); found != texts_.end()) {
        found->second.lastUsedFrame = frame_;
        return &found->second;
    }
    SurfaceHandle surface(
        checkSdl(TTF_RenderUTF8_Blended(font(pixelSize), key.first.c_str(), SDL_Color{255, 255, 255, 255}),
                 "TTF_RenderUTF8_Blended"));
    TextTexture text;
    text.texture.reset(
        checkSdl(SDL_CreateTextureFromSurface(renderer_, surface.get()), "SDL_CreateTextureFromSurface"));
    checkSdl(SDL_SetTextureBlendMode(text.texture.get(), SDL_BLENDMODE_BLEND), "SDL_SetTextureBlendMode");
    text.width = surface->w;
    text.height = surface->h;
    text.lastUsedFrame = frame_;
    // Map entries do not move on insertion, so pointers handed out earlier in the frame stay
    // valid.
    return &texts_.emplace(std::move(key), std::move(text)).first->second;
}

int TextRenderer::width(std::string_view utf8Text, int pixelSize) {
    if (utf8Text.empty()) return 0;
    int width = 0;
    int height = 0;
    checkSdl(TTF_SizeUTF8(font(pixelSize), std::string(utf8Text).c_str(), &width, &height), "TTF_SizeUTF8");
    return width;
}

void TextRenderer::endFrame() {
    // A text last used in frame 10 goes at the end of frame 130.
    std::erase_if(texts_, [this](const auto& entry) { return frame_ - entry.second.lastUsedFrame >= kKeepFrames; });
    ++frame_;
}

}  // namespace orchard::sdl
