/*
 * Creates the window and its renderer and decides where a frame's pixels go: into a canvas
 * texture, or straight onto the window when that keeps its own picture. refreshLayout() measures
 * the window, has fitCanvas() match the canvas to it and rebuilds the mapping; beginFrame() paints
 * and clips by that mapping, and present() shows the result. Between calls the canvas, where there
 * is one, stays the renderer's target, so a method that needs the window itself unsets the target
 * and then sets it again.
 */
#include "frontend_sdl/SdlWindow.h"

#include "frontend_sdl/RendererChoice.h"
#include "frontend_sdl/SdlError.h"

#include <algorithm>

namespace orchard::sdl {

namespace {

SDL_Rect toSdl(const PixelRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

WindowHandle makeWindow(const WindowSettings& settings) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? Uint32{SDL_WINDOW_HIDDEN} : Uint32{SDL_WINDOW_SHOWN};
    return WindowHandle(checkSdl(SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                                  SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags),
                                 "SDL_CreateWindow"));
}

RendererHandle makeRenderer(SDL_Window* window, bool vsync) {
    // Comes before SDL_CreateRenderer because SDL picks its driver there: the index -1 leaves the
    // choice to SDL.
    preferSoftwareRenderingWithoutGraphicsDevice();
    const Uint32 flags = Uint32{SDL_RENDERER_TARGETTEXTURE} | (vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : Uint32{0});
    return RendererHandle(checkSdl(SDL_CreateRenderer(window, -1, flags), "SDL_CreateRenderer"));
}

}  // namespace

// The renderer is made from window_, so window_ must be declared first; members are destroyed in
// reverse, which frees the canvas before its renderer and the renderer before its window. The
// closing refreshLayout() makes the first canvas and mapping.
SdlWindow::SdlWindow(const WindowSettings& settings)
    : window_(makeWindow(settings)),
      renderer_(makeRenderer(window_.get(), settings.vsync)),
      keepsPicture_(settings.keepsPicture),
      logicalWidth_(settings.width),
      logicalHeight_(settings.height) {
    checkSdl(SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND), "SDL_SetRenderDrawBlendMode");
    refreshLayout();
}

void SdlWindow::fitCanvas(int drawableWidth, int drawableHeight) {
    // canvas_ stays null here, and the other methods take that as the sign to work on the window
    // directly. The size is still needed, for the full rectangle in beginFrame().
    if (keepsPicture_) {
        canvasWidth_ = drawableWidth;
        canvasHeight_ = drawableHeight;
        return;
    }
    // An unchanged size must keep the canvas, since its picture is what a partial redraw builds
    // on.
    if (canvas_ && canvasWidth_ == drawableWidth && canvasHeight_ == drawableHeight) return;
    // The old canvas may be the current target, so it is detached before it is destroyed.
    checkSdl(SDL_SetRenderTarget(renderer_.get(), nullptr), "SDL_SetRenderTarget");
    canvas_.reset();
    // A texture needs sides of at least 1, but the size noted below is the real one: a 0 by 0
    // drawable gets a 1 by 1 canvas, and the next call with 0 by 0 still finds it fitting.
    canvas_.reset(checkSdl(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                             std::max(1, drawableWidth), std::max(1, drawableHeight)),
                           "SDL_CreateTexture(canvas)"));
    canvasWidth_ = drawableWidth;
    canvasHeight_ = drawableHeight;
    // Presenting replaces the window's pixels one for one, so the canvas is neither blended nor
    // smoothed.
    checkSdl(SDL_SetTextureBlendMode(canvas_.get(), SDL_BLENDMODE_NONE), "SDL_SetTextureBlendMode");
    checkSdl(SDL_SetTextureScaleMode(canvas_.get(), SDL_ScaleModeNearest), "SDL_SetTextureScaleMode");
    checkSdl(SDL_SetRenderTarget(renderer_.get(), canvas_.get()), "SDL_SetRenderTarget");
    // A new canvas starts black, like a new window.
    checkSdl(SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255), "SDL_SetRenderDrawColor");
    checkSdl(SDL_RenderClear(renderer_.get()), "SDL_RenderClear");
}

bool SdlWindow::refreshLayout() {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window_.get(), &windowWidth, &windowHeight);
    int drawableWidth = 0;
    int drawableHeight = 0;
    // The output size is the target's while one is set: the window's is asked for without.
    if (canvas_) checkSdl(SDL_SetRenderTarget(renderer_.get(), nullptr), "SDL_SetRenderTarget");
    checkSdl(SDL_GetRendererOutputSize(renderer_.get(), &drawableWidth, &drawableHeight), "SDL_GetRendererOutputSize");
    if (canvas_) checkSdl(SDL_SetRenderTarget(renderer_.get(), canvas_.get()), "SDL_SetRenderTarget");
    fitCanvas(drawableWidth, drawableHeight);
    // A copy, because mapping_ is overwritten on the next line.
    const PixelRect before = mapping_.viewport();
    mapping_ = ScreenMapping(windowWidth, windowHeight, drawableWidth, drawableHeight, logicalWidth_, logicalHeight_);
    const PixelRect& after = mapping_.viewport();
    return before.x != after.x || before.y != after.y || before.width != after.width || before.height != after.height;
}

void SdlWindow::beginFrame(Rgba bars, Rgba background, std::optional<PixelRect> region) {
    SDL_Renderer* renderer = renderer_.get();
    const SDL_Rect whole{0, 0, canvasWidth_, canvasHeight_};
    const SDL_Rect area = region ? toSdl(*region) : whole;
    // The clip goes first: the background fill below covers the whole viewport, and only this clip
    // keeps it from wiping the picture outside `area`.
    checkSdl(SDL_RenderSetClipRect(renderer, &area), "SDL_RenderSetClipRect");
    checkSdl(SDL_SetRenderDrawColor(renderer, bars.r, bars.g, bars.b, bars.a), "SDL_SetRenderDrawColor");
    checkSdl(SDL_RenderFillRect(renderer, &area), "SDL_RenderFillRect");
    const SDL_Rect screen = toSdl(mapping_.viewport());
    checkSdl(SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, background.a),
             "SDL_SetRenderDrawColor");
    checkSdl(SDL_RenderFillRect(renderer, &screen), "SDL_RenderFillRect");
    SDL_Rect drawn{0, 0, 0, 0};
    // With a viewport 900 wide from x 150 and a region 100 wide from x 100, drawing is left
    // clipped to x 150 up to 200, so sprites cannot spill onto the bars.
    SDL_IntersectRect(&screen, &area, &drawn);
    checkSdl(SDL_RenderSetClipRect(renderer, &drawn), "SDL_RenderSetClipRect");
}

void SdlWindow::present() {
    SDL_Renderer* renderer = renderer_.get();
    if (!canvas_) {
        SDL_RenderPresent(renderer);
        return;
    }
    // The back buffer's content is undefined after a present, so the whole canvas is copied over
    // it each time; the canvas then becomes the target again for the next frame.
    checkSdl(SDL_SetRenderTarget(renderer, nullptr), "SDL_SetRenderTarget");
    checkSdl(SDL_RenderCopy(renderer, canvas_.get(), nullptr, nullptr), "SDL_RenderCopy(canvas)");
    SDL_RenderPresent(renderer);
    checkSdl(SDL_SetRenderTarget(renderer, canvas_.get()), "SDL_SetRenderTarget");
}

void SdlWindow::resize(int width, int height) {
    SDL_SetWindowSize(window_.get(), width, height);
    // Done at once, so the mapping is current on return without waiting for a resize event.
    refreshLayout();
}

bool SdlWindow::hidden() const {
    return (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_.get());
    // A negative index means the display lookup failed, and it is tested before it can be used to
    // ask for a mode.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

}  // namespace orchard::sdl
