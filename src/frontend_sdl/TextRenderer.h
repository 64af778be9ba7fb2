#pragma once
// Text as textures: each distinct (text, pixel size) is rendered once in white
// and tinted when drawn. Entries not drawn for a while are dropped, so a
// counting score does not fill memory.

#include "frontend_sdl/SdlHandles.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace orchard::sdl {

/// A rendered line of text; `width`/`height` in pixels.
struct TextTexture {
    TextureHandle texture;
    int width = 0;
    int height = 0;
    std::uint64_t lastUsedFrame = 0;
};

class TextRenderer {
public:
    /// `renderer` must outlive this. @throws SdlError when the font cannot be opened.
    TextRenderer(SDL_Renderer* renderer, std::filesystem::path fontFile);

    /// White text of `pixelSize` (line height in pixels, 1..512), rendered on first
    /// use. Returns null for empty text. The pointer is valid until endFrame().
    /// @throws SdlError when SDL_ttf fails.
    const TextTexture* textTexture(std::string_view utf8Text, int pixelSize);

    /// The width in pixels `utf8Text` takes at `pixelSize`, without rendering it.
    /// @throws SdlError when SDL_ttf fails.
    int width(std::string_view utf8Text, int pixelSize);

    /// Drops texts not drawn during the last `kKeepFrames` frames.
    void endFrame();

    static constexpr std::uint64_t kKeepFrames = 120;

private:
    TTF_Font* font(int pixelSize);

    SDL_Renderer* renderer_;
    std::filesystem::path fontFile_;
    std::map<int, FontHandle> fonts_;
    std::map<std::pair<std::string, int>, TextTexture, std::less<>> texts_;
    std::uint64_t frame_ = 0;
};

}  // namespace orchard::sdl
