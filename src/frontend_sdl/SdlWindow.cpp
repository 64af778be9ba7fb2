#include "frontend_sdl/SdlWindow.h"

#include "frontend_sdl/SdlError.h"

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
    const Uint32 flags = Uint32{SDL_RENDERER_TARGETTEXTURE} | (vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : Uint32{0});
    return RendererHandle(checkSdl(SDL_CreateRenderer(window, -1, flags), "SDL_CreateRenderer"));
}

}  // namespace

SdlWindow::SdlWindow(const WindowSettings& settings)
    : window_(makeWindow(settings)),
      renderer_(makeRenderer(window_.get(), settings.vsync)),
      logicalWidth_(settings.width),
      logicalHeight_(settings.height) {
    checkSdl(SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND), "SDL_SetRenderDrawBlendMode");
    refreshLayout();
}

bool SdlWindow::refreshLayout() {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window_.get(), &windowWidth, &windowHeight);
    int drawableWidth = 0;
    int drawableHeight = 0;
    checkSdl(SDL_GetRendererOutputSize(renderer_.get(), &drawableWidth, &drawableHeight), "SDL_GetRendererOutputSize");
    const PixelRect before = mapping_.viewport();
    mapping_ = ScreenMapping(windowWidth, windowHeight, drawableWidth, drawableHeight, logicalWidth_, logicalHeight_);
    const PixelRect& after = mapping_.viewport();
    return before.x != after.x || before.y != after.y || before.width != after.width || before.height != after.height;
}

void SdlWindow::beginFrame(Rgba bars, Rgba background) {
    SDL_Renderer* renderer = renderer_.get();
    checkSdl(SDL_RenderSetClipRect(renderer, nullptr), "SDL_RenderSetClipRect");
    checkSdl(SDL_SetRenderDrawColor(renderer, bars.r, bars.g, bars.b, bars.a), "SDL_SetRenderDrawColor");
    checkSdl(SDL_RenderClear(renderer), "SDL_RenderClear");
    const SDL_Rect screen = toSdl(mapping_.viewport());
    checkSdl(SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, background.a),
             "SDL_SetRenderDrawColor");
    checkSdl(SDL_RenderFillRect(renderer, &screen), "SDL_RenderFillRect");
    checkSdl(SDL_RenderSetClipRect(renderer, &screen), "SDL_RenderSetClipRect");
}

void SdlWindow::present() { SDL_RenderPresent(renderer_.get()); }

void SdlWindow::resize(int width, int height) {
    SDL_SetWindowSize(window_.get(), width, height);
    refreshLayout();
}

bool SdlWindow::hidden() const {
    return (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_.get());
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

}  // namespace orchard::sdl
