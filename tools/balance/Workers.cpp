/*
 * Spreads the games over threads and gathers their records. The setups are grouped into tasks, the
 * workers draw tasks from a shared counter, and each finished game is appended to a common list
 * under a mutex. Meanwhile the calling thread sleeps on a condition variable and passes on
 * progress. Only when the threads are joined does it rethrow a failure or sort the records.
 */
#include "Workers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>

namespace orchard::balance {

namespace {

/// The seeds of one level and strategy, played in turn by one worker.
struct Task {
    int level = 1;
    autoplay::Strategy strategy = autoplay::Strategy::Greedy;
    std::vector<std::uint32_t> seeds;
};

// Setups of the same level and strategy end up in one task even when they are scattered in the
// input; their seeds keep the input's order.
std::vector<Task> tasksOf(const std::vector<GameSetup>& setups) {
    std::map<std::pair<int, autoplay::Strategy>, Task> byLevel;
    for (const GameSetup& setup : setups) {
        Task& task = byLevel[{setup.level, setup.strategy}];
        task.level = setup.level;
        task.strategy = setup.strategy;
        task.seeds.push_back(setup.seed);
    }
    std::vector<Task> tasks;
    for (auto& [key, task] : byLevel) tasks.push_back(std::move(task));
    // Longest work first; the default table's time limits rise with the level.
    std::stable_sort(tasks.begin(), tasks.end(), [](const Task& a, const Task& b) {
        // Frame bound times number of seeds estimates the work. A bound of 6000 with 20 seeds
        // weighs 120000 and goes before 5000 with 20, at 100000.
        return frameBoundFor(a.level) * a.seeds.size() > frameBoundFor(b.level) * b.seeds.size();
    });
    return tasks;
}

/// What the workers share: the next task to take, the records so far and
/// the first failure. Everything but `next` under `mutex`.
struct Shared {
    // Keeps references only, so the tasks and the play function must outlive this object.
    Shared(const std::vector<Task>& all, const PlayGame& game) : tasks(all), play(game) {}
    const std::vector<Task>& tasks;
    const PlayGame& play;
    std::atomic<std::size_t> next{0};
    // Atomic because the workers read it between games without taking the mutex.
    std::atomic<bool> failed{false};
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<GameRecord> records;
    std::exception_ptr failure;
    int running = 0;
};

void work(Shared& shared) {
    try {
        // Taking the old value and adding one is a single atomic step, so no two workers get the
        // same task.
        for (std::size_t index; !shared.failed && (index = shared.next++) < shared.tasks.size();) {
            const Task& task = shared.tasks[index];
            for (const std::uint32_t seed : task.seeds) {
                if (shared.failed) break;
                // Played before the lock is taken, so that games run side by side and only the
                // append waits.
                GameRecord record = shared.play({task.level, seed, task.strategy});
                const std::lock_guard lock(shared.mutex);
                shared.records.push_back(std::move(record));
                shared.changed.notify_all();
            }
        }
    } catch (const std::exception& error) {
        const std::lock_guard lock(shared.mutex);
        // The first failure is kept; later ones are dropped.
        if (!shared.failure) shared.failure = std::make_exception_ptr(WorkerError(error.what()));
        shared.failed = true;
    }
    const std::lock_guard lock(shared.mutex);
    --shared.running;
    shared.changed.notify_all();
}

}  // namespace

std::vector<GameRecord> playAll(const std::vector<GameSetup>& setups, int workers, const PlayGame& play,
                                const Progress& progress) {
    const std::vector<Task> tasks = tasksOf(setups);
    Shared shared(tasks, play);
    shared.records.reserve(setups.size());
    // No more threads than tasks, but at least one: 8 workers for 3 tasks give 3.
    const int count = std::clamp(workers, 1, std::max(1, static_cast<int>(tasks.size())));
    // Set before any thread starts, or the loop below could see 0 and stop early.
    shared.running = count;
    std::vector<std::jthread> threads;
    threads.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) threads.emplace_back([&shared] { work(shared); });

    // Progress is told on this thread, as the records come in.
    {
        std::unique_lock lock(shared.mutex);
        std::size_t told = 0;
        while (shared.running > 0 || told < shared.records.size()) {
            shared.changed.wait(lock, [&] { return shared.running == 0 || told < shared.records.size(); });
            while (told < shared.records.size()) {
                ++told;
                if (progress && !shared.failed) {
                    // Released during the callback, so that a slow one does not hold up the
                    // workers.
                    lock.unlock();
                    progress(told, setups.size());
                    lock.lock();
                }
            }
        }
    }
    // Joins the threads; from here on `shared` is read without the lock.
    threads.clear();
    if (shared.failure) std::rethrow_exception(shared.failure);

    std::vector<GameRecord> records = std::move(shared.records);
    // Records arrive in the order the games finish, which varies; sorting makes the result
    // independent of the worker count.
    std::sort(records.begin(), records.end(), [](const GameRecord& a, const GameRecord& b) {
        return std::tuple(a.setup.level, a.setup.strategy, a.setup.seed) <
               std::tuple(b.setup.level, b.setup.strategy, b.setup.seed);
    });
    return records;
}

}  // namespace orchard::balance
