#pragma once
// Killing a process that writes a file, at random moments, to show that the
// file survives a crash at any point of its replacement.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace orchard::platform::test {

/// How the writer is killed: `kills` times, each after a delay drawn uniformly
/// from [0, maxDelay) by a generator seeded with `seed`, so a failing run repeats.
struct KillPlan {
    int kills = 1000;
    std::chrono::microseconds maxDelay{3000};
    std::uint32_t seed = 12;
};

/// For each kill of `plan`: forks a child that runs `writeForever` (it must not
/// return), sends it SIGKILL after the delay, reaps it, then calls
/// `afterKill(killNumber)` in this process; stops after the first call that
/// fails fatally, so one broken file is reported once. Throws
/// std::runtime_error when a child cannot be made or was not ended by the kill.
void killWriterRepeatedly(const KillPlan& plan, const std::function<void()>& writeForever,
                          const std::function<void(int killNumber)>& afterKill);

/// Names in `folder` that start with `fileName` followed by ".tmp-": the
/// temporary files of atomic writes of that file.
std::vector<std::string> temporariesOf(const std::filesystem::path& folder, const std::string& fileName);

}  // namespace orchard::platform::test
