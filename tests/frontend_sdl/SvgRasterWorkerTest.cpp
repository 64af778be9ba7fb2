// Downloaded images drawn on the raster worker and handed back to the frame
// thread: sizes, order, a newer job in place of a queued one, failures, images
// that would draw for minutes stopped at the budget and at once when the worker
// goes away, and the thread-less path of the browser build. No window: surfaces
// need none.

#include "frontend_sdl/SvgRasterWorker.h"
#include "platform/ads/AdImage.h"

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <future>
#include <limits>
#include <string>
#include <thread>

namespace orchard::sdl {
namespace {

std::shared_ptr<const std::string> cardOf(int shapes) {
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="450">)";
    for (int i = 0; i < shapes; ++i) svg += R"(<rect width="300" height="450" fill="#00ff00" opacity="0.5"/>)";
    return std::make_shared<const std::string>(svg + "</svg>");
}

const std::string kSvgOpen = R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="450">)";

/// A short dashed line: scaled up, its dashes number in the millions. Minutes to draw.
std::shared_ptr<const std::string> dashesAfterScale() {
    return std::make_shared<const std::string>(
        kSvgOpen +
        R"svg(<path d="M0 0H300" stroke="#000" stroke-width="0.001" stroke-dasharray="0.00001" transform="scale(1000)"/></svg>)svg");
}

/// Three paths of 3,000 curves each across the card. About 20 s to draw.
std::shared_ptr<const std::string> nineThousandCurves() {
    std::string curves;
    for (int i = 0; i < 3000; ++i) curves += "C300 450 0 450 300 " + std::to_string(i % 450);
    std::string svg = kSvgOpen;
    for (int i = 0; i < 3; ++i)
        svg += R"(<path d="M0 0)" + curves + R"(" fill="#8c6" stroke="#000" stroke-width="3"/>)";
    return std::make_shared<const std::string>(svg + "</svg>");
}

/// No child process of this one is left, reaped or not.
bool noChildLeft() { return waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD; }

PixelSize sizeOf(const RasterResult& result) {
    return result.surface ? PixelSize{result.surface->w, result.surface->h} : PixelSize{};
}

TEST(SvgRasterWorker, DrawsEachJobAtItsBoxAndHandsItBackOnce) {
    for (const bool thread : {true, false}) {
        SCOPED_TRACE(thread ? "on the worker" : "without threads");
        SvgRasterWorker worker(SvgRasterWorkerOptions{.workerThread = thread});
        worker.request({"a", 0, 1, cardOf(1), {200, 300}});
        worker.request({"b", 0, 2, cardOf(1), {400, 400}});
        worker.waitIdle();
        std::vector<RasterResult> done = worker.takeFinished();
        ASSERT_EQ(done.size(), 2u);
        EXPECT_EQ(done[0].name, "a");
        EXPECT_EQ(done[0].ticket, 1u);
        EXPECT_EQ(sizeOf(done[0]), (PixelSize{200, 300}));
        EXPECT_EQ(sizeOf(done[1]), (PixelSize{267, 400})) << "as large as fits, keeping the aspect";
        EXPECT_EQ(done[1].error, "");
        EXPECT_TRUE(worker.takeFinished().empty());
    }
}

TEST(SvgRasterWorker, ANewerJobForASpriteSlotReplacesItsQueuedOne) {
    SvgRasterWorker worker;
    // The first job keeps the worker busy while the next two wait in the queue.
    worker.request({"slow", 0, 1, cardOf(1000), {300, 450}});
    worker.request({"card", 0, 2, cardOf(1), {100, 150}});
    worker.request({"card", 1, 3, cardOf(1), {320, 50}});
    worker.request({"card", 0, 4, cardOf(1), {200, 300}});
    worker.waitIdle();
    const std::vector<RasterResult> done = worker.takeFinished();
    ASSERT_EQ(done.size(), 3u);
    EXPECT_EQ(done[0].name, "slow");
    EXPECT_EQ(done[1].ticket, 3u) << "another slot of the sprite stays";
    EXPECT_EQ(done[2].ticket, 4u);
    EXPECT_EQ(sizeOf(done[2]), (PixelSize{200, 300}));
}

TEST(SvgRasterWorker, ATextItCannotDrawComesBackAsAFailure) {
    SvgRasterWorker worker;
    // Empty: SDL refuses it before drawing. (A text without a size would do, but SDL_image
    // then leaks what it read: the front end never sends it one, see TextureCache::provide.)
    worker.request({"bad", 0, 1, std::make_shared<const std::string>(), {100, 100}});
    worker.waitIdle();
    const std::vector<RasterResult> done = worker.takeFinished();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].surface, nullptr);
    EXPECT_NE(done[0].error.find("SDL_RWFromConstMem"), std::string::npos) << done[0].error;
}

// Checks nothing itself: ThreadSanitizer and the leak checker fail it when
// stopping the worker in the middle of its queue races or leaks a job.
TEST(SvgRasterWorkerForTheSanitizers, GoesAwayWithJobsStillQueued) {
    SvgRasterWorker worker;
    for (std::uint64_t ticket = 1; ticket <= 8; ++ticket)
        worker.request({"card" + std::to_string(ticket), 0, ticket, cardOf(200), {300, 450}});
}

TEST(SvgRasterWorker, StopsADrawingAtItsBudgetAndGoesOnWithTheNext) {
    // Both pass the check of a downloaded image: their cost is the budget's to bound.
    EXPECT_EQ(platform::ads::imageFault(*dashesAfterScale()), "");
    EXPECT_EQ(platform::ads::imageFault(*nineThousandCurves()), "");
    SvgRasterWorker worker;
    worker.request({"dashes", 0, 1, dashesAfterScale(), {540, 960}});
    worker.request({"curves", 0, 2, nineThousandCurves(), {540, 960}});
    worker.request({"card", 0, 3, cardOf(1), {540, 960}});
    worker.waitIdle();
    const std::vector<RasterResult> done = worker.takeFinished();
    ASSERT_EQ(done.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(done[i].surface, nullptr) << done[i].name;
        EXPECT_EQ(done[i].error, "took more than the 200 ms allowed to draw") << done[i].name;
    }
    EXPECT_EQ(sizeOf(done[2]), (PixelSize{540, 810}));
    EXPECT_TRUE(noChildLeft());
}

TEST(SvgRasterWorker, GoingAwayStopsTheDrawingUnderWayAtOnce) {
    for (const auto& image : {dashesAfterScale(), nineThousandCurves()}) {
        // A budget of an hour: only going away can end the drawing in time.
        auto worker = std::make_unique<SvgRasterWorker>(SvgRasterWorkerOptions{.budget = std::chrono::hours(1)});
        worker->request({"hostile", 0, 1, image, {540, 960}});
        worker->request({"queued", 0, 2, cardOf(1), {540, 960}});
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        auto gone = std::async(std::launch::async, [&worker] { worker.reset(); });
        ASSERT_EQ(gone.wait_for(std::chrono::seconds(60)), std::future_status::ready);
        EXPECT_TRUE(noChildLeft());
    }
}

TEST(RasterSide, IsAWholeSideFromOneToTheLargestTexture) {
    EXPECT_EQ(rasterSide(0.2f), 1);
    EXPECT_EQ(rasterSide(299.1f), 300);
    EXPECT_EQ(rasterSide(1e30f), kMaxTextureSide);
    EXPECT_EQ(rasterSide(std::numeric_limits<float>::infinity()), kMaxTextureSide);
    EXPECT_EQ(rasterSide(std::numeric_limits<float>::quiet_NaN()), 1);
    EXPECT_EQ(rasterSide(-5), 1);
}

}  // namespace
}  // namespace orchard::sdl
