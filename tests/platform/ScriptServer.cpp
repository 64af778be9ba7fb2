/*
 * Runs a python script as a child process, with one pipe to its standard input and one from its
 * standard output. The constructor blocks until the child writes a line or closes its output; the
 * destructor closes the input, sends SIGTERM and waits, so no zombie is left.
 */
#include "ScriptServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <sys/wait.h>
#include <unistd.h>

namespace orchard::platform::test {

ScriptServer::ScriptServer(const std::string& script, const std::vector<std::string>& arguments) {
    const char* root = std::getenv("ORCHARD_SOURCE_DIR");
    const std::string path = std::string(root != nullptr ? root : ".") + "/" + script;
    std::vector<char*> argv{const_cast<char*>("python3"), const_cast<char*>(path.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    int toChild[2];
    int fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        dup2(toChild[0], STDIN_FILENO);
        dup2(fromChild[1], STDOUT_FILENO);
        close(toChild[1]);
        close(fromChild[0]);
        execv("/usr/bin/python3", argv.data());
        // Reached only when execv fails. _exit skips the exit handlers copied from the parent, and
        // firstLine_ stays empty.
        _exit(127);
    }
    close(toChild[0]);
    // While the parent held this end, fgets would never see end of file from a dead child.
    close(fromChild[1]);
    input_ = toChild[1];
    FILE* output = fdopen(fromChild[0], "r");
    if (output == nullptr) return;
    char line[512] = {};
    if (std::fgets(line, sizeof line, output) != nullptr) firstLine_ = line;
    std::fclose(output);
}

ScriptServer::~ScriptServer() {
    if (input_ >= 0) close(input_);
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

}  // namespace orchard::platform::test
