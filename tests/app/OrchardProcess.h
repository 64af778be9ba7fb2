#pragma once
// The `orchard` binary run as a user would from a shell, for tests of what it prints.

#include <string>

namespace orchard::app::test {

struct Outcome {
    /// Exit status, or -1 when the process did not exit normally.
    int status = -1;
    /// stdout and stderr together.
    std::string output;
};

/// Runs `environment binary arguments 2>&1` through the shell; `binary` is
/// quoted, `environment` and `arguments` are taken as written.
Outcome runOrchard(const std::string& environment, const std::string& binary, const std::string& arguments);

/// Without a display, so that a run that got past its checks cannot open a window.
inline constexpr const char* kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";

}  // namespace orchard::app::test
