#pragma once
// The `orchard` binary started in the background, as a user's shell would,
// for tests that stop it with a signal or read its terminal.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace orchard::app::test {

/// Starts `environment binary arguments` through the shell, with the tests'
/// own state and data folders, and returns its process id.
pid_t startOrchard(const std::string& environment, const std::string& binary, const std::string& arguments);

/// Waits for `process` to end; its exit status, or -1 when a signal ended it.
int waitForExit(pid_t process);

/// Waits up to `limit` for `folder` to hold an entry; returns the first, or an empty path.
std::filesystem::path waitForEntry(const std::filesystem::path& folder, std::chrono::milliseconds limit);

/// Runs `environment binary arguments` through the shell on a terminal of its
/// own (a pseudo-terminal) and returns everything it wrote there.
std::string runOnTerminal(const std::string& environment, const std::string& binary, const std::string& arguments);

}  // namespace orchard::app::test
