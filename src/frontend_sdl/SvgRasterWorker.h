#pragma once
// Downloaded images drawn off the frame thread, so that however long one takes
// to draw, no frame waits for it. One worker thread, started with the first
// request, takes one job at a time and has it drawn in a child process
// (platform/ChildProcess.h): what a downloaded image costs to draw depends on
// far more than a check can bound (dashes, curve flattening, strokes, after
// every transform), so the drawing is stopped at its time budget instead, and
// at once when the worker goes away, however far it has got. Finished surfaces
// wait until the frame thread takes them, once a frame, as ad events do. A
// drawing stopped at its budget is handed back as a failure: the image is not
// shown, and not drawn again. Where the build has no threads (the browser
// build, see platform/Threads.h) a request is drawn at once, in the call, and
// only a drawing that ran past the budget is dropped.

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

#include "platform/ChildProcess.h"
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
    std::chrono::milliseconds budget{200};
    /// Draws on a worker thread (true) or in request() (false).
    bool workerThread = platform::threadsAvailable();
};

/// Threads: every member function is for the frame thread.
class SvgRasterWorker {
public:
    explicit SvgRasterWorker(SvgRasterWorkerOptions options = {});
    /// Drops the queued jobs and stops the one being drawn: returns at once,
    /// whatever the image.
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
    /// In this process: for the build without threads.
    RasterResult draw(const RasterJob& job) const;
    /// In a child process, which the destructor may stop.
    RasterResult drawApart(const RasterJob& job);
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
    /// The drawing under way, if any.
    platform::ChildProcess* drawing_ = nullptr;
    std::thread worker_;
};

}  // namespace orchard::sdl
