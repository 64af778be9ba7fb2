#pragma once
// Downloaded images drawn off the frame thread, so that however long one takes
// to draw, no frame waits for it. One worker thread, started with the first
// request, draws one job at a time; finished surfaces wait until the frame
// thread takes them, once a frame, as ad events do. A drawing that ran past
// the time budget is handed back as a failure: the image is not shown, and not
// drawn again. Where the build has no threads (the browser build, see
// platform/Threads.h) a request is drawn at once, in the call.

#include "frontend_sdl/SdlHandles.h"
#include "frontend_sdl/SvgRaster.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Threads.h"

namespace orchard::sdl {

/// One image to draw.
struct RasterJob {
    /// The sprite it is for, which of its textures (one per size it is
    /// drawn at), and which request this is.
    std::string name;
    std::size_t slot = 0;
    std::uint64_t ticket = 0;
    std::shared_ptr<const std::string> svg;
    PixelSize box;
};

/// One image drawn, or why it is not.
struct RasterResult {
    std::string name;
    std::uint64_t ticket = 0;
    PixelSize box;
    /// Null on failure.
    SurfaceHandle surface;
    /// Empty on success.
    std::string error;
};

struct SvgRasterWorkerOptions {
    /// Longest a drawing may take; past it the result is a failure.
    std::chrono::milliseconds budget{2000};
    /// Draws on a worker thread (true) or in request() (false).
    bool workerThread = platform::threadsAvailable();
};

/// Threads: every member function is for the frame thread.
class SvgRasterWorker {
public:
    explicit SvgRasterWorker(SvgRasterWorkerOptions options = {});
    /// Drops the queued jobs and waits for the one being drawn, whose time
    /// the bounds on a downloaded image keep short (platform/ads/AdImage.h).
    ~SvgRasterWorker();
    SvgRasterWorker(const SvgRasterWorker&) = delete;
    SvgRasterWorker& operator=(const SvgRasterWorker&) = delete;

    /// Queues `job`, in place of a queued job for the same sprite and slot.
    void request(RasterJob job);
    /// Every result finished since the last call, oldest first.
    std::vector<RasterResult> takeFinished();
    /// Blocks until no job is queued or being drawn (for tests and tools).
    void waitIdle();

private:
    RasterResult draw(const RasterJob& job) const;
    void work();

    SvgRasterWorkerOptions options_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    // Under mutex_.
    std::deque<RasterJob> jobs_;
    std::vector<RasterResult> finished_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace orchard::sdl
