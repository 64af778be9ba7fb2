#pragma once
// A real SDL window on the test's virtual display, reading back pixels, and
// SDL events built the way the display server sends them.

#include "../platform/TempFolder.h"
#include "frontend_sdl/SdlHandles.h"
#include "frontend_sdl/SdlRuntime.h"
#include "frontend_sdl/SdlWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace orchard::sdl::testing {

class SdlTestWindow : public ::testing::Test {
protected:
    void SetUp() override;
    /// The window SetUp() opens: 540 × 960, no vsync.
    virtual WindowSettings windowSettings() const;

    /// The pixel at drawable (x, y), origin top-left, as drawn so far this frame.
    Rgba pixelAt(int x, int y) const;
    /// A fresh temporary folder, removed after the test.
    const std::filesystem::path& tempDir() const { return tempFolder_.path(); }

    std::unique_ptr<SdlRuntime> runtime_;
    std::unique_ptr<SdlWindow> window_;

    void TearDown() override;

private:
    platform::test::TempFolder tempFolder_;
};

/// A PNG file read back for checking pixels.
class PngImage {
public:
    /// Fails the calling test (and holds no pixels) when the file cannot be read.
    explicit PngImage(const std::filesystem::path& file);
    int width() const;
    int height() const;
    /// The pixel at (x, y), origin top-left.
    Rgba at(int x, int y) const;

private:
    SurfaceHandle surface_;
};

/// A left mouse button event at window point (x, y).
SDL_Event mouseButtonEvent(Uint32 type, int x, int y);
/// A touch event of finger `id` at (x, y), fractions of the window.
SDL_Event fingerEvent(Uint32 type, SDL_FingerID id, float x, float y);
/// A key press.
SDL_Event keyEvent(SDL_Scancode scancode);
/// Typed text (at most 31 bytes of UTF-8).
SDL_Event textEvent(const char* utf8);

/// True when two colours differ by at most `tolerance` per channel.
bool near(Rgba a, Rgba b, int tolerance = 8);

}  // namespace orchard::sdl::testing
