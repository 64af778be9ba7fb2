// What a downloaded ad image costs the frame thread, and its raster worker,
// in the SDL front end: the worst images a server may send (a vast declared
// size, 5,000 shapes, NaN for a size, 1000 shapes each over the whole card, a
// dashed line whose dashes run to tens of millions once scaled, 9,000 curves),
// beside a card like ours. The card is drawn at its size in a 540 × 960 window.
// RasterWorkerDraw is the drawing itself, as it runs in the worker's child
// process; RasterWorkerBounded is the worker's whole job, from request to
// result, with the child stopped at the budget. Needs no display: the renderer
// draws into a surface.

#include <benchmark/benchmark.h>

#include <string>

#include "frontend_sdl/SvgRaster.h"
#include "frontend_sdl/SvgRasterWorker.h"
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

/// A short dashed line: scaled a thousand times, its dashes number 30 million.
std::string dashesAfterScale() {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="450"><path d="M0 0H300" stroke="#000" )"
           R"svg(stroke-width="0.001" stroke-dasharray="0.00001" transform="scale(1000)"/></svg>)svg";
}

/// Three paths of 3,000 curves each across the card.
std::string nineThousandCurves() {
    std::string curves;
    for (int i = 0; i < 3000; ++i) curves += "C300 450 0 450 300 " + std::to_string(i % 450);
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="450">)";
    for (int i = 0; i < 3; ++i)
        svg += R"(<path d="M0 0)" + curves + R"(" fill="#8c6" stroke="#000" stroke-width="3"/>)";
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
    case 4:
        return card("nan", "nan", 10, false);
    case 5:
        return dashesAfterScale();
    default:
        return nineThousandCurves();
    }
}

void label(benchmark::State& state) {
    const char* names[] = {"card",   "vast size",  "1000 whole-card shapes", "5000 shapes (refused)", "NaN (refused)",
                           "dashes", "9000 curves"};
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

// The drawing at the card's size, unstopped. The dashes are left out: they draw for minutes.
void RasterWorkerDraw(benchmark::State& state) {
    label(state);
    const std::string svg = fixture(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(sdl::rasteriseSvg(svg, kCard));
}
BENCHMARK(RasterWorkerDraw)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RasterWorkerDraw)->Arg(6)->Unit(benchmark::kMillisecond)->Iterations(1);

// The worker's job at the card's size, from request to result: drawn in its
// child process, which is stopped at the budget.
void RasterWorkerBounded(benchmark::State& state) {
    label(state);
    platform::setLogToStderr(false);
    const auto svg = std::make_shared<const std::string>(fixture(static_cast<int>(state.range(0))));
    sdl::SvgRasterWorker worker;
    std::uint64_t ticket = 0;
    for (auto _ : state) {
        worker.request({"bench", 0, ++ticket, svg, kCard});
        worker.waitIdle();
        benchmark::DoNotOptimize(worker.takeFinished());
    }
}
BENCHMARK(RasterWorkerBounded)->Arg(0)->Arg(2)->Arg(5)->Arg(6)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
