#pragma once
// Writes a game's input to a replay file while it is played: every event the
// front end feeds, a line each, flushed at once, so that a game that ends in
// a crash still leaves its replay behind.

#include <filesystem>
#include <fstream>

#include "replay/ReplayFile.h"

namespace orchard::engine {
class Engine;
struct FedInput;
}  // namespace orchard::engine

namespace orchard::replay {

class ReplayRecorder {
public:
    /// Creates `file` (replacing it), writes `header` and listens to the input
    /// of `engine`, which must outlive the recorder; call before the game's
    /// first frame, whose events are frame 1.
    /// @throws ReplayFileError when the file cannot be written.
    ReplayRecorder(engine::Engine& engine, const std::filesystem::path& file, const ReplayHeader& header);
    /// Stops listening and writes the end line: the last frame run.
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

private:
    void write(const engine::FedInput& fed);
    /// Frames the game has run since recording began (the last one run).
    long framesRun() const;

    engine::Engine& engine_;
    std::filesystem::path file_;
    std::ofstream out_;
    long firstFrame_;
};

}  // namespace orchard::replay
