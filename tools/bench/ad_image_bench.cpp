// What a downloaded ad image costs the frame thread, and its raster worker,
// in the SDL front end: the worst images a server may send (a vast declared
// size, 5,000 shapes, NaN for a size, 1000 shapes each over the whole card),
// beside a card like ours. The card is drawn at its size in a 540 × 960 window.
// Needs no display: the renderer draws into a surface.

#include <benchmark/benchmark.h>

#include <string>

#include "frontend_sdl/SvgRaster.h"
#include "frontend_sdl/TextureCache.h"
#include "platform/Log.h"

namespace {

using namespace orchard;

constexpr sdl::PixelSize kCard{454, 681};

/// A card declared `width` × `height` of `shapes` rectangles, each over the whole card or small.
std::string card(const std::string& width, const std::string& height, int shapes, bool whole) {
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + width + R"(" height=")" + height +
                      R"(" viewBox="0 0 300 450">)";
    for (int i = 0; i < shapes; ++i)
        svg += whole ? std::string(R"(<rect width="300" height="450" fill="#8c6" opacity=".5"/>)")
                     : R"(<rect x=")" + std::to_string(i % 280) + R"(" y=")" + std::to_string(i % 430) +
                           R"(" width="20" height="20" fill="#8c6"/>)";
    return svg + "</svg>";
}

std::string fixture(int which) {
    switch (which) {
    case 0:
        return card("300", "450", 120, false);
    case 1:
        return card("409600", "614400", 120, false);
    case 2:
        return card("300", "450", 1000, true);
    case 3:
        return card("300", "450", 5000, true);
    default:
        return card("nan", "nan", 10, false);
    }
}

void label(benchmark::State& state) {
    const char* names[] = {"card", "vast size", "1000 whole-card shapes", "5000 shapes (refused)", "NaN (refused)"};
    state.SetLabel(names[state.range(0)]);
}

/// A software renderer over a surface and a texture cache on it.
struct Offscreen {
    Offscreen()
        : target(SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer(SDL_CreateSoftwareRenderer(target.get())),
          cache(renderer.get(), "/nonexistent") {
        platform::setLogToStderr(false);
    }
    sdl::SurfaceHandle target;
    sdl::RendererHandle renderer;
    sdl::TextureCache cache;
};

// The frame that hands the image over and first draws the card: checks, queues.
void FrameThreadFirstDraw(benchmark::State& state) {
    label(state);
    Offscreen screen;
    const std::string svg = fixture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        screen.cache.provide("ad_download:bench", svg);
        benchmark::DoNotOptimize(screen.cache.spriteTexture("ad_download:bench", kCard));
        state.PauseTiming();
        screen.cache.finishRasters();
        state.ResumeTiming();
    }
}
BENCHMARK(FrameThreadFirstDraw)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The frame that takes the finished drawing: its texture is made from the
// worker's surface (what TextureCache::takeRasters does for each).
void FrameThreadTakeRaster(benchmark::State& state) {
    label(state);
    Offscreen screen;
    const sdl::SurfaceHandle drawn = sdl::rasteriseSvg(fixture(static_cast<int>(state.range(0))), kCard);
    for (auto _ : state) {
        const sdl::TextureHandle texture(SDL_CreateTextureFromSurface(screen.renderer.get(), drawn.get()));
        benchmark::DoNotOptimize(texture.get());
    }
}
BENCHMARK(FrameThreadTakeRaster)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The raster worker's drawing at the card's size.
void RasterWorkerDraw(benchmark::State& state) {
    label(state);
    const std::string svg = fixture(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(sdl::rasteriseSvg(svg, kCard));
}
BENCHMARK(RasterWorkerDraw)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
