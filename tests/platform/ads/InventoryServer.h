#pragma once
// The loopback HTTP server of the inventory tests (inventory_server.py), for
// every test binary that fetches ads.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orchard::platform::ads::test {

/// The python server as a child process on a pipe: it stops when the pipe closes.
class InventoryServer {
public:
    InventoryServer() {
        const char* root = std::getenv("ORCHARD_SOURCE_DIR");
        const std::string script =
            std::string(root != nullptr ? root : ".") + "/tests/platform/ads/inventory_server.py";
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(toChild[0], STDIN_FILENO);
            dup2(fromChild[1], STDOUT_FILENO);
            close(toChild[1]);
            close(fromChild[0]);
            execlp("python3", "python3", script.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        input_ = toChild[1];
        FILE* output = fdopen(fromChild[0], "r");
        if (output != nullptr && std::fscanf(output, "%d", &port_) != 1) port_ = 0;
        if (output != nullptr) std::fclose(output);
    }
    ~InventoryServer() {
        if (input_ >= 0) close(input_);
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    InventoryServer(const InventoryServer&) = delete;
    InventoryServer& operator=(const InventoryServer&) = delete;

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    bool running() const { return port_ > 0; }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int port_ = 0;
};

}  // namespace orchard::platform::ads::test
