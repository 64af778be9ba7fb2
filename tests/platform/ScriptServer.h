#pragma once
// A test server written in python (the system's python3, which has Debian's
// packages) run as a child process on a pipe: it says where it listens in its
// first line of output and stops when the pipe closes.

#include <string>
#include <vector>

#include <sys/types.h>

namespace orchard::platform::test {

class ScriptServer {
public:
    /// Starts `script` (a path under the source folder, $ORCHARD_SOURCE_DIR)
    /// with `arguments` and waits for its first line of output.
    ScriptServer(const std::string& script, const std::vector<std::string>& arguments);
    ~ScriptServer();
    ScriptServer(const ScriptServer&) = delete;
    ScriptServer& operator=(const ScriptServer&) = delete;

    /// The server's first line of output; empty when it did not start.
    const std::string& firstLine() const { return firstLine_; }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    std::string firstLine_;
};

}  // namespace orchard::platform::test
