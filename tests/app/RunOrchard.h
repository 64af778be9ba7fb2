#pragma once
// Runs the `orchard` binary (ORCHARD_APP_BINARY) as a user would, for tests of
// what it prints and returns.

#include <string>

namespace orchard::app::test {

struct Outcome {
    /// Exit status, or -1 when the process did not exit normally.
    int status = -1;
    /// Standard output and standard error, interleaved.
    std::string output;
};

/// Runs `environment 'orchard' arguments` in a shell; both strings are shell
/// text fixed by the test.
Outcome runOrchard(const std::string& environment, const std::string& arguments);

}  // namespace orchard::app::test
