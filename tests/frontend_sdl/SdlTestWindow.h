#pragma once
// A real SDL window on the test's virtual display, plus reading back pixels.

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

    /// The pixel at drawable (x, y), origin top-left, as drawn so far this frame.
    Rgba pixelAt(int x, int y) const;
    /// A fresh temporary folder, removed after the test.
    std::filesystem::path tempDir();

    std::unique_ptr<SdlRuntime> runtime_;
    std::unique_ptr<SdlWindow> window_;

    void TearDown() override;

private:
    std::filesystem::path tempDir_;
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

/// True when two colours differ by at most `tolerance` per channel.
bool near(Rgba a, Rgba b, int tolerance = 8);

}  // namespace orchard::sdl::testing
