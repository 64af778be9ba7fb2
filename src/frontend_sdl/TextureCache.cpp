#include "frontend_sdl/TextureCache.h"

#include "frontend_sdl/SdlError.h"
#include "frontend_sdl/SvgSize.h"
#include "platform/Log.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace orchard::sdl {

namespace {

// Keeps a mistaken size in a sprite file from asking for a huge texture.
constexpr int kMaxTextureSide = 4096;

int rasterSide(float svgPixels, float pixelsPerUnit) {
    const float side = std::ceil(svgPixels / kSvgPixelsPerWorldUnit * pixelsPerUnit);
    return std::clamp(static_cast<int>(side), 1, kMaxTextureSide);
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path spritesDir)
    : renderer_(renderer), spritesDir_(std::move(spritesDir)) {}

void TextureCache::setPixelsPerUnit(float pixelsPerUnit) {
    if (pixelsPerUnit <= 0 || pixelsPerUnit == pixelsPerUnit_) return;
    pixelsPerUnit_ = pixelsPerUnit;
    textures_.clear();
}

void TextureCache::provide(std::string_view name, std::string_view svg) {
    const std::string key(name);
    provided_.insert_or_assign(key, std::string(svg));
    textures_.erase(key);
    failed_.erase(key);
}

const SpriteTexture* TextureCache::get(std::string_view name) {
    if (const auto found = textures_.find(name); found != textures_.end()) {
        found->second.lastUsedFrame = frame_;
        return &found->second;
    }
    if (failed_.contains(name)) return nullptr;
    const std::string key(name);
    try {
        return load(key);
    } catch (const std::exception& error) {
        platform::logWarning("sprite \"" + key + "\" not drawn: " + error.what());
        failed_.insert(key);
        return nullptr;
    }
}

const SpriteTexture* TextureCache::load(const std::string& name) {
    if (const auto given = provided_.find(name); given != provided_.end())
        return rasterise(name, given->second, "the downloaded image");
    const std::filesystem::path file = spritesDir_ / (name + ".svg");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return rasterise(name, text.str(), file.string());
}

const SpriteTexture* TextureCache::rasterise(const std::string& name, const std::string& svg,
                                             const std::string& origin) {
    const auto size = readSvgSize(svg);
    if (!size) throw std::runtime_error(origin + " has no width and height in px");

    RWopsHandle source(checkSdl(SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())), "SDL_RWFromConstMem"));
    const int sideX = rasterSide(size->width, pixelsPerUnit_);
    const int sideY = rasterSide(size->height, pixelsPerUnit_);
    SurfaceHandle surface(checkSdl(IMG_LoadSizedSVG_RW(source.get(), sideX, sideY), "IMG_LoadSizedSVG_RW"));
    TextureHandle texture(
        checkSdl(SDL_CreateTextureFromSurface(renderer_, surface.get()), "SDL_CreateTextureFromSurface"));
    checkSdl(SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND), "SDL_SetTextureBlendMode");
    checkSdl(SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear), "SDL_SetTextureScaleMode");

    // The rasteriser's one scale for both sides, as SDL_image takes it.
    const float scale = std::min(static_cast<float>(sideX) / size->width, static_cast<float>(sideY) / size->height);
    const auto covered = [](float side, int limit) {
        // A hair of tolerance: 56.25 × 0.96 may come out as 53.99999.
        return std::clamp(static_cast<int>(std::floor(side + 0.01f)), 1, limit);
    };
    SpriteTexture sprite{
        std::move(texture), size->width / kSvgPixelsPerWorldUnit, size->height / kSvgPixelsPerWorldUnit,
        SDL_Rect{0, 0, covered(size->width * scale, surface->w), covered(size->height * scale, surface->h)}, frame_};
    return &textures_.emplace(name, std::move(sprite)).first->second;
}

void TextureCache::endFrame() {
    std::erase_if(textures_, [this](const auto& entry) { return frame_ - entry.second.lastUsedFrame >= kKeepFrames; });
    ++frame_;
}

}  // namespace orchard::sdl
