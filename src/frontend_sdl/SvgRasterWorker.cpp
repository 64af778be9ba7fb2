/*
 * Turns queued SVG jobs into surfaces and hands them back through a list that the frame thread
 * empties. With a worker thread, a job goes from request() to work(), which has drawApart() run
 * drawInto() in a child process and rebuilds the surface from shared memory; without one,
 * request() calls draw() and stores the result itself. The queue, the results, the two flags and
 * the pointer to the running child are shared under one mutex, which is not held while an image is
 * drawn. Failures travel as text in the result, beside a null surface.
 */
#include "frontend_sdl/SvgRasterWorker.h"

#include "frontend_sdl/SdlError.h"

#include <algorithm>
#include <cstring>
#include <exception>

namespace orchard::sdl {
namespace {

/// What the child leaves at the start of the shared memory; the pixels follow.
struct DrawnHeader {
    // Plain values only, since a pointer from the child's address space would mean nothing in the
    // parent.
    int width = 0;
    int height = 0;
    int pitch = 0;
    std::uint32_t format = 0;
    /// Why it could not draw, NUL-ended, when it returns 1.
    char error[512] = {};
};

/// Room for a drawing of `box`: the rasteriser may round a side up by one.
std::size_t sharedBytesFor(PixelSize box) {
    // Four bytes per pixel: a box of 100 by 50 gets 101 * 51 * 4 = 20604 bytes after the header.
    return sizeof(DrawnHeader) + static_cast<std::size_t>(box.width + 1) * static_cast<std::size_t>(box.height + 1) * 4;
}

/// The child's side: draws `job` into `shared`; 0 when drawn, 1 when not (the header says why).
int drawInto(const RasterJob& job, std::span<std::byte> shared) {
    auto* header = reinterpret_cast<DrawnHeader*>(shared.data());
    try {
        const SurfaceHandle drawn = rasteriseSvg(*job.svg, job.box);
        const std::size_t bytes = static_cast<std::size_t>(drawn->pitch) * static_cast<std::size_t>(drawn->h);
        // Checked before the copy, because the surface's pitch and height, not the box, decide how
        // many bytes are written.
        if (bytes > shared.size() - sizeof(DrawnHeader)) throw std::runtime_error("drawn larger than asked");
        std::memcpy(shared.data() + sizeof(DrawnHeader), drawn->pixels, bytes);
        header->width = drawn->w;
        header->height = drawn->h;
        header->pitch = drawn->pitch;
        header->format = drawn->format->format;
        return 0;
    } catch (const std::exception& error) {
        std::strncpy(header->error, error.what(), sizeof header->error - 1);
        return 1;
    }
}

/// The surface the child left in `shared`.
SurfaceHandle surfaceFrom(std::span<const std::byte> shared) {
    DrawnHeader header;
    std::memcpy(&header, shared.data(), sizeof header);
    SurfaceHandle surface(checkSdl(SDL_CreateRGBSurfaceWithFormat(0, header.width, header.height, 32, header.format),
                                   "SDL_CreateRGBSurfaceWithFormat"));
    // SDL picks the new surface's pitch, which may differ from the child's, so rows are copied one
    // by one at the shorter of the two.
    const std::size_t row = static_cast<std::size_t>(std::min(header.pitch, surface->pitch));
    for (int y = 0; y < header.height; ++y)
        std::memcpy(static_cast<std::byte*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    shared.data() + sizeof(DrawnHeader) + static_cast<std::size_t>(y) * header.pitch, row);
    return surface;
}

std::string overBudget(std::chrono::milliseconds budget) {
    return "took more than the " + std::to_string(budget.count()) + " ms allowed to draw";
}

}  // namespace

SvgRasterWorker::SvgRasterWorker(SvgRasterWorkerOptions options) : options_(options) {}

SvgRasterWorker::~SvgRasterWorker() {
    // No thread was ever started, so there is nothing to stop or join.
    if (!worker_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
        // The pointer is read under the mutex that drawApart() holds to set and clear it; stopping
        // the child ends the wait that join() would otherwise sit through.
        if (drawing_ != nullptr) drawing_->stop();
    }
    wake_.notify_all();
    worker_.join();
}

void SvgRasterWorker::request(RasterJob job) {
    if (!options_.workerThread) {
        RasterResult result = draw(job);
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(result));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Only waiting jobs are replaced. With A (ticket 1) and B (ticket 2) queued, a new A
        // (ticket 3) leaves B, A3; if A1 is already being drawn, both its result and A3's arrive,
        // told apart by ticket.
        std::erase_if(jobs_,
                      [&job](const RasterJob& queued) { return queued.name == job.name && queued.slot == job.slot; });
        jobs_.push_back(std::move(job));
    }
    if (!worker_.joinable())
        worker_ = std::thread([this] {
            work();
            // SDL keeps each thread's error text; a thread SDL did not start must free it itself.
            SDL_TLSCleanup();
        });
    wake_.notify_all();
}

std::vector<RasterResult> SvgRasterWorker::takeFinished() {
    std::vector<RasterResult> taken;
    std::lock_guard lock(mutex_);
    taken.swap(finished_);
    return taken;
}

void SvgRasterWorker::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

RasterResult SvgRasterWorker::draw(const RasterJob& job) const {
    RasterResult result{job.name, job.ticket, job.box, nullptr, {}};
    const auto start = std::chrono::steady_clock::now();
    try {
        result.surface = rasteriseSvg(*job.svg, job.box);
    } catch (const std::exception& error) {
        result.error = error.what();
        return result;
    }
    // The time is known only once the drawing is done, so a late one is discarded rather than cut
    // short.
    if (std::chrono::steady_clock::now() - start > options_.budget) {
        result.surface.reset();
        result.error = overBudget(options_.budget);
    }
    return result;
}

RasterResult SvgRasterWorker::drawApart(const RasterJob& job) {
    RasterResult result{job.name, job.ticket, job.box, nullptr, {}};
    try {
        platform::ChildProcess child(sharedBytesFor(job.box), options_.budget,
                                     [&job](std::span<std::byte> shared) { return drawInto(job, shared); });
        {
            std::lock_guard lock(mutex_);
            // The destructor may have run its stop while the child was being started and drawing_
            // was still null; this check catches that case.
            if (stopping_) child.stop();
            drawing_ = &child;
        }
        const platform::ChildEnd end = child.wait();
        {
            std::lock_guard lock(mutex_);
            // Cleared before `child` goes out of scope, so the destructor cannot reach a destroyed
            // object.
            drawing_ = nullptr;
        }
        switch (end.how) {
        case platform::ChildEnd::How::finished:
            if (end.code == 0)
                result.surface = surfaceFrom(child.shared());
            else
                result.error = reinterpret_cast<const DrawnHeader*>(child.shared().data())->error;
            break;
        case platform::ChildEnd::How::overBudget:
            result.error = overBudget(options_.budget);
            break;
        case platform::ChildEnd::How::stopped:
            result.error = "stopped";
            break;
        case platform::ChildEnd::How::died:
            result.error = "the drawing ended with signal " + std::to_string(end.code);
            break;
        }
    } catch (const std::exception& error) {
        result.error = error.what();
    }
    return result;
}

void SvgRasterWorker::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Tested before the queue, so shutdown does not start another drawing.
        if (stopping_) return;
        const RasterJob job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set under the same lock as the pop, so waitIdle() cannot see an empty queue while this
        // job is still to be drawn.
        busy_ = true;
        lock.unlock();
        RasterResult result = drawApart(job);
        lock.lock();
        // Stored before busy_ is cleared, so takeFinished() called after waitIdle() includes this
        // result.
        finished_.push_back(std::move(result));
        busy_ = false;
        idle_.notify_all();
    }
}

}  // namespace orchard::sdl
