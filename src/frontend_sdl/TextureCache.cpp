/*
 * Turns SVG sprites into SDL textures along two paths. A sprite file is read and rasterised at
 * once on the calling thread, at the current pixel density, and kept in textures_. A sprite given
 * as text is queued to the raster worker for each size it is drawn at, and takeRasters() later
 * makes textures of the finished surfaces. spriteTexture() looks among the provided sprites first,
 * so one of them hides a file of the same name. Use is stamped with frame_, which endFrame()
 * advances, and those stamps decide what is dropped.
 */
#include "frontend_sdl/TextureCache.h"

#include "frontend_sdl/SdlError.h"
#include "frontend_sdl/SvgSize.h"
#include "platform/ads/AdImage.h"
#include "platform/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace orchard::sdl {

namespace {

// Converts SVG pixels to world units first, then to texture pixels at the density, so the result
// follows the window's scale and not the declared size alone.
int sideAtDensity(float svgPixels, float pixelsPerUnit) {
    return rasterSide(svgPixels / kSvgPixelsPerWorldUnit * pixelsPerUnit);
}

/// True when `a` is within a tenth of `b` on both sides: a card that breathes
/// by a few percent keeps its texture.
bool nearSize(PixelSize a, PixelSize b) {
    // The tolerance is a tenth of `y`, the existing raster's side, in whole numbers: against 100,
    // a wanted 110 passes (100 <= 100) and 111 does not (110 > 100). Below 10 pixels only an equal
    // side passes.
    const auto near = [](int x, int y) { return std::abs(x - y) * 10 <= y; };
    return near(a.width, b.width) && near(a.height, b.height);
}

TextureHandle textureFrom(SDL_Renderer* renderer, SDL_Surface* surface) {
    // SDL copies the pixels, so the surface stays the caller's and may be freed afterwards.
    TextureHandle texture(checkSdl(SDL_CreateTextureFromSurface(renderer, surface), "SDL_CreateTextureFromSurface"));
    checkSdl(SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND), "SDL_SetTextureBlendMode");
    checkSdl(SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear), "SDL_SetTextureScaleMode");
    return texture;
}

/// The texels of `surface` that a drawing of `width` × `height` (any unit)
/// fills: the rasteriser scales both sides alike, as SDL_image does.
SDL_Rect coveredTexels(float width, float height, const SDL_Surface& surface) {
    // The smaller ratio is the one at which both sides fit. A 100 × 55 drawing on a 96 × 53
    // surface gets 0.96, so it fills 96 × 52.8 texels and the part-covered last row is cut,
    // leaving 96 × 52.
    const float scale = std::min(static_cast<float>(surface.w) / width, static_cast<float>(surface.h) / height);
    // At least one texel is kept for a very thin drawing, and the rectangle never reaches past the
    // surface.
    const auto covered = [](float side, int limit) {
        // A hair of tolerance: 56.25 × 0.96 may come out as 53.99999.
        return std::clamp(static_cast<int>(std::floor(side + 0.01f)), 1, limit);
    };
    return SDL_Rect{0, 0, covered(width * scale, surface.w), covered(height * scale, surface.h)};
}

void logNotDrawn(const std::string& name, const std::string& why) {
    platform::logWarning("sprite \"" + name + "\" not drawn: " + why);
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path spritesDir, SvgRasterWorkerOptions rasters)
    : renderer_(renderer), spritesDir_(std::move(spritesDir)), rasters_(rasters) {}

void TextureCache::setPixelsPerUnit(float pixelsPerUnit) {
    // An unchanged density must return early, or calling this every frame would empty the cache
    // every frame.
    if (pixelsPerUnit <= 0 || pixelsPerUnit == pixelsPerUnit_) return;
    pixelsPerUnit_ = pixelsPerUnit;
    // Only file sprites go: rasters of provided sprites are matched by their size in pixels, so
    // they stay usable at a new density.
    textures_.clear();
}

void TextureCache::provide(std::string_view name, std::string_view svg) {
    const std::string key(name);
    textures_.erase(key);
    failed_.erase(key);
    Provided sprite;
    // Raster jobs are handed this shared pointer, so replacing the sprite does not free a text
    // that a job still holds.
    sprite.svg = std::make_shared<const std::string>(svg);
    // Moving the sprite into the map below keeps this buffer, and getProvided() never adds beyond
    // the reserved count.
    sprite.rasters.reserve(kRastersPerSprite);  // textures handed out stay where they are
    // The same check as on the ad network's worker: this text may come from anywhere.
    const std::string fault = platform::ads::imageFault(svg);
    const auto size = readSvgSize(svg);
    if (!fault.empty() || !size) {
        logNotDrawn(key, "the downloaded image: " + (fault.empty() ? "no width and height in px" : fault));
        // The failed sprite is still stored, so later lookups return null without logging again or
        // falling back to a file.
        sprite.failed = true;
    } else {
        sprite.width = size->width / kSvgPixelsPerWorldUnit;
        sprite.height = size->height / kSvgPixelsPerWorldUnit;
    }
    // Replacing the entry drops its old rasters. Tickets are not reused, so a late result for the
    // old text matches nothing in takeRasters().
    provided_.insert_or_assign(key, std::move(sprite));
}

const SpriteTexture* TextureCache::spriteTexture(std::string_view name, std::optional<PixelSize> onScreen) {
    if (const auto given = provided_.find(name); given != provided_.end())
        return getProvided(given->first, given->second, onScreen);
    if (const auto found = textures_.find(name); found != textures_.end()) {
        found->second.lastUsedFrame = frame_;
        return &found->second;
    }
    // A failed file is not opened again on later frames, which also keeps the log to one line per
    // name.
    if (failed_.contains(name)) return nullptr;
    const std::string key(name);
    try {
        return load(key);
    } catch (const std::exception& error) {
        logNotDrawn(key, error.what());
        failed_.insert(key);
        return nullptr;
    }
}

const SpriteTexture* TextureCache::getProvided(const std::string& name, Provided& sprite,
                                               std::optional<PixelSize> onScreen) {
    if (sprite.failed) return nullptr;
    // A size of zero on screen becomes 1, so a request has no empty side.
    const PixelSize wanted =
        onScreen ? PixelSize{std::clamp(onScreen->width, 1, kMaxTextureSide),
                             std::clamp(onScreen->height, 1, kMaxTextureSide)}
                 : PixelSize{rasterSide(sprite.width * pixelsPerUnit_), rasterSide(sprite.height * pixelsPerUnit_)};
    auto fit = std::find_if(sprite.rasters.begin(), sprite.rasters.end(),
                            [wanted](const Raster& raster) { return nearSize(wanted, raster.box); });
    if (fit == sprite.rasters.end()) {
        if (sprite.rasters.size() < kRastersPerSprite) {
            fit = sprite.rasters.emplace(sprite.rasters.end());
        } else {
            // All slots are taken, so the size unused for longest gives way, along with its
            // texture if it has one.
            fit = std::min_element(sprite.rasters.begin(), sprite.rasters.end(),
                                   [](const Raster& a, const Raster& b) { return a.lastUsedFrame < b.lastUsedFrame; });
        }
        *fit = Raster{wanted, nextTicket_++, std::nullopt, frame_};
        // The slot already holds its new ticket, so a result for the size it held before no longer
        // matches. The request is made once per slot filling; later calls find the slot by size
        // and wait.
        rasters_.request(
            RasterJob{name, static_cast<std::size_t>(fit - sprite.rasters.begin()), fit->ticket, sprite.svg, wanted});
    }
    fit->lastUsedFrame = frame_;
    if (fit->texture) return &*fit->texture;
    // Until this size is ready another one at least half as large stands in,
    // stretched (a resized window); a banner's does not stand in for a card.
    for (Raster& other : sprite.rasters)
        if (other.texture && other.box.width * 2 >= wanted.width && other.box.height * 2 >= wanted.height)
            return &*other.texture;
    return nullptr;
}

bool TextureCache::takeRasters() {
    bool changed = false;
    for (RasterResult& result : rasters_.takeFinished()) {
        const auto found = provided_.find(result.name);
        if (found == provided_.end()) continue;
        Provided& sprite = found->second;
        // Matching by ticket and not by position matters because endFrame() may have removed or
        // shifted slots since the request.
        const auto raster = std::find_if(sprite.rasters.begin(), sprite.rasters.end(),
                                         [&result](const Raster& r) { return r.ticket == result.ticket; });
        if (raster == sprite.rasters.end()) continue;  // replaced since
        changed = true;
        try {
            // A missing surface takes the same way out as a failed texture creation, so both are
            // logged and handled below.
            if (!result.surface) throw std::runtime_error(result.error);
            raster->texture = SpriteTexture{textureFrom(renderer_, result.surface.get()), sprite.width, sprite.height,
                                            coveredTexels(sprite.width, sprite.height, *result.surface), frame_};
        } catch (const std::exception& error) {
            logNotDrawn(result.name, "the downloaded image: " + std::string(error.what()));
            sprite.failed = true;
            // One failed size ends the whole sprite until provide() is called again. With the
            // slots gone, further results for it find no ticket and add no log lines.
            sprite.rasters.clear();
        }
    }
    return changed;
}

bool TextureCache::finishRasters() {
    rasters_.waitIdle();
    return takeRasters();
}

// Failures are thrown from here and from rasterise(); spriteTexture() catches them and remembers
// the name.
const SpriteTexture* TextureCache::load(const std::string& name) {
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
    SurfaceHandle surface =
        rasteriseSvg(svg, {sideAtDensity(size->width, pixelsPerUnit_), sideAtDensity(size->height, pixelsPerUnit_)});
    // The declared size serves for coveredTexels() since only the ratio of its sides matters
    // there.
    SpriteTexture sprite{textureFrom(renderer_, surface.get()), size->width / kSvgPixelsPerWorldUnit,
                         size->height / kSvgPixelsPerWorldUnit, coveredTexels(size->width, size->height, *surface),
                         frame_};
    // Map nodes do not move, so this pointer survives the loading of other sprites.
    return &textures_.emplace(name, std::move(sprite)).first->second;
}

void TextureCache::endFrame() {
    // Runs before frame_ advances, so no stamp lies ahead of it and the unsigned difference cannot
    // wrap. A texture last used in frame 100 goes at the end of frame 1900. Provided sprites lose
    // only rasters; their text stays for a new request.
    std::erase_if(textures_, [this](const auto& entry) { return frame_ - entry.second.lastUsedFrame >= kKeepFrames; });
    for (auto& [name, sprite] : provided_)
        std::erase_if(sprite.rasters,
                      [this](const Raster& raster) { return frame_ - raster.lastUsedFrame >= kKeepFrames; });
    ++frame_;
}

std::size_t TextureCache::size() const {
    // Slots still waiting for the worker hold no texture and are not counted.
    std::size_t held = textures_.size();
    for (const auto& [name, sprite] : provided_)
        held +=
            static_cast<std::size_t>(std::count_if(sprite.rasters.begin(), sprite.rasters.end(),
                                                   [](const Raster& raster) { return raster.texture.has_value(); }));
    return held;
}

}  // namespace orchard::sdl
