/*
 * Runs drawings through a queue: request() files a job, work() takes it and calls draw() outside
 * the lock, and takeFinished() collects the results. mutex_ guards the queue, the results and both
 * flags; wake_ tells the worker of a job or a stop, and idle_ tells waitIdle() that a job has
 * ended.
 */
#include "frontend_sdl/SvgRasterWorker.h"

#include <algorithm>
#include <exception>

namespace orchard::sdl {

SvgRasterWorker::SvgRasterWorker(SvgRasterWorkerOptions options) : options_(options) {}

SvgRasterWorker::~SvgRasterWorker() {
    // No thread exists before the first queued request, or when request() draws by itself.
    if (!worker_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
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
        // A job already being drawn has left the queue, so its result still arrives; the ticket
        // tells it from the newer one.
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
    // An exception leaving the worker's thread function would end the program, so a failure
    // travels as text in the result.
    try {
        result.surface = rasteriseSvg(*job.svg, job.box);
    } catch (const std::exception& error) {
        result.error = error.what();
        return result;
    }
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // Checked only after drawing, which is not interrupted; with a budget of 2000 ms, 2000 passes
    // and 2001 fails.
    if (took > options_.budget) {
        result.surface.reset();
        result.error = "took " + std::to_string(took.count()) + " ms to draw, more than the " +
                       std::to_string(options_.budget.count()) + " ms allowed";
    }
    return result;
}

void SvgRasterWorker::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        const RasterJob job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // Unlocked while drawing, so the frame thread can queue and collect meanwhile.
        lock.unlock();
        RasterResult result = draw(job);
        lock.lock();
        // Stored under the same lock that clears busy_, so once waitIdle() returns the result can
        // be taken.
        finished_.push_back(std::move(result));
        busy_ = false;
        idle_.notify_all();
    }
}

}  // namespace orchard::sdl
