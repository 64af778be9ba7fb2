#include "Workers.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <tuple>

#include "RecordLine.h"

namespace orchard::balance {

namespace {

/// The seeds of one level and strategy, played by one worker.
struct Task {
    int level = 1;
    autoplay::Strategy strategy = autoplay::Strategy::Greedy;
    std::vector<std::uint32_t> seeds;
};

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::size_t expected = 0;
    std::size_t delivered = 0;
    std::string pending;
    std::string name;
};

bool writeAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

/// The child's whole life: its games, a line each, then out without running
/// the parent's exit handlers.
[[noreturn]] void runWorker(const Task& task, int fd) {
    int status = 0;
    try {
        for (const std::uint32_t seed : task.seeds)
            if (!writeAll(fd, toLine(playHeadless({task.level, seed, task.strategy})) + "\n")) {
                status = 1;
                break;
            }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orchard-balance: level %d: %s\n", task.level, error.what());
        status = 1;
    }
    ::close(fd);
    ::_exit(status);
}

Worker start(const Task& task) {
    int ends[2];
    if (::pipe(ends) != 0) throw WorkerError(std::string("cannot make a pipe: ") + std::strerror(errno));
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        throw WorkerError(std::string("cannot start a worker: ") + std::strerror(errno));
    }
    if (pid == 0) {
        ::close(ends[0]);
        runWorker(task, ends[1]);
    }
    ::close(ends[1]);
    return {pid, ends[0], task.seeds.size(),
            0,   {},      "level " + std::to_string(task.level) + " " + std::string(autoplay::nameOf(task.strategy))};
}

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
        return frameBoundFor(a.level) * a.seeds.size() > frameBoundFor(b.level) * b.seeds.size();
    });
    return tasks;
}

/// Ends the workers still running (ours, by pid) when the run gives up.
void stopAll(std::vector<Worker>& running) {
    for (Worker& worker : running) {
        ::kill(worker.pid, SIGKILL);
        ::close(worker.fd);
        ::waitpid(worker.pid, nullptr, 0);
    }
    running.clear();
}

/// Reads what `worker` has written; false at the end of its output.
bool readFrom(Worker& worker, std::vector<GameRecord>& records) {
    char buffer[4096];
    const ssize_t n = ::read(worker.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) return true;
    if (n <= 0) return false;
    worker.pending.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t end; (end = worker.pending.find('\n')) != std::string::npos;) {
        const std::optional<GameRecord> record = fromLine(std::string_view(worker.pending).substr(0, end));
        if (!record) throw WorkerError(worker.name + " wrote \"" + worker.pending.substr(0, end) + "\"");
        records.push_back(*record);
        ++worker.delivered;
        worker.pending.erase(0, end + 1);
    }
    return true;
}

void finish(Worker& worker) {
    ::close(worker.fd);
    int status = 0;
    while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {}
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || worker.delivered != worker.expected ||
        !worker.pending.empty())
        throw WorkerError(worker.name + ": " + std::to_string(worker.delivered) + " of " +
                          std::to_string(worker.expected) + " games delivered" +
                          (WIFSIGNALED(status) ? ", killed by signal " + std::to_string(WTERMSIG(status)) : ""));
}

}  // namespace

std::vector<GameRecord> playAll(const std::vector<GameSetup>& setups, int workers, const Progress& progress) {
    std::vector<Task> tasks = tasksOf(setups);
    std::vector<GameRecord> records;
    records.reserve(setups.size());
    std::vector<Worker> running;
    std::size_t next = 0;
    try {
        while (next < tasks.size() || !running.empty()) {
            while (next < tasks.size() && static_cast<int>(running.size()) < std::max(workers, 1))
                running.push_back(start(tasks[next++]));
            std::vector<pollfd> watched;
            for (const Worker& worker : running) watched.push_back({worker.fd, POLLIN, 0});
            if (::poll(watched.data(), watched.size(), -1) < 0) {
                if (errno == EINTR) continue;
                throw WorkerError(std::string("poll: ") + std::strerror(errno));
            }
            for (std::size_t i = running.size(); i-- > 0;) {
                if (watched[i].revents == 0) continue;
                const std::size_t before = records.size();
                const bool open = readFrom(running[i], records);
                if (progress && records.size() != before) progress(records.size(), setups.size());
                if (open) continue;
                Worker done = running[i];
                running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
                finish(done);
            }
        }
    } catch (...) {
        stopAll(running);
        throw;
    }
    std::sort(records.begin(), records.end(), [](const GameRecord& a, const GameRecord& b) {
        return std::tuple(a.setup.level, a.setup.strategy, a.setup.seed) <
               std::tuple(b.setup.level, b.setup.strategy, b.setup.seed);
    });
    return records;
}

}  // namespace orchard::balance
