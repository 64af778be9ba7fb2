/*
 * Opens a real SDL window around each test and supplies pixel read-back, PNG loading and
 * hand-built SDL events. SetUp() creates the runtime before the window, TearDown() destroys them
 * in reverse, and pixelAt() reads from the window's renderer in between. The event builders zero
 * the whole event first, so a field they do not set reads as 0.
 */
#include "SdlTestWindow.h"

#include "frontend_sdl/SdlError.h"

#include <SDL_image.h>

#include <cstdlib>

namespace orchard::sdl::testing {

void SdlTestWindow::SetUp() {
    runtime_ = std::make_unique<SdlRuntime>();
    window_ = std::make_unique<SdlWindow>(windowSettings());
}

WindowSettings SdlTestWindow::windowSettings() const {
    return WindowSettings{.title = "test", .width = 540, .height = 960, .vsync = false};
}

void SdlTestWindow::TearDown() {
    // The window goes while the SDL runtime it was opened under is still up.
    window_.reset();
    runtime_.reset();
}

Rgba SdlTestWindow::pixelAt(int x, int y) const {
    SDL_Renderer* renderer = window_->renderer();
    Uint32 pixel = 0;
    const SDL_Rect one{x, y, 1, 1};
    // RGBA32 fixes the byte order in memory as red, green, blue, alpha on either endianness; 4 is
    // the pitch of a one-pixel row.
    checkSdl(SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4), "SDL_RenderReadPixels");
    const auto* bytes = reinterpret_cast<const Uint8*>(&pixel);
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

PngImage::PngImage(const std::filesystem::path& file) {
    SurfaceHandle loaded(IMG_Load(file.c_str()));
    EXPECT_NE(loaded, nullptr) << file << ": " << IMG_GetError();
    // Converting lets at() count on four bytes per pixel whatever the PNG's own format.
    if (loaded) surface_.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

int PngImage::width() const { return surface_ ? surface_->w : 0; }
int PngImage::height() const { return surface_ ? surface_->h : 0; }

Rgba PngImage::at(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
    // Rows are pitch bytes apart, which may be more than width * 4.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
}

SDL_Event mouseButtonEvent(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event fingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event keyEvent(SDL_Scancode scancode) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = scancode;
    return event;
}

SDL_Event textEvent(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
    return event;
}

bool near(Rgba a, Rgba b, int tolerance) {
    // Alpha is not compared.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace orchard::sdl::testing
