/*
 * Starts the desktop's URL opener as a child process and keeps the replaceable function that
 * callers go through. The child gets a filtered copy of the environment, and a detached thread
 * collects its exit status.
 */
#include "platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string_view>
#include <thread>

extern char** environ;

namespace orchard::platform {
namespace {

UrlOpener& current() {
    static UrlOpener opener = openWithDesktop;
    return opener;
}

}  // namespace

std::vector<std::string> childEnvironment(char* const* environment) {
    std::vector<std::string> kept;
    for (char* const* entry = environment; entry != nullptr && *entry != nullptr; ++entry) {
        if (!std::string_view(*entry).starts_with("ORCHARD_")) kept.emplace_back(*entry);
    }
    return kept;
}

bool openWithDesktop(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    std::vector<std::string> environment = childEnvironment(environ);
    std::vector<char*> envp;
    // envp holds pointers into the strings of environment, so that vector must stay unchanged
    // until the spawn call returns.
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, envp.data()) != 0) return false;
    // Reaped off the frame thread: the opener may take a while to hand over.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

const UrlOpener& urlOpener() { return current(); }

// Assigns into the same object that urlOpener() refers to; calling an empty std::function would
// throw.
void setUrlOpener(UrlOpener opener) { current() = opener ? std::move(opener) : UrlOpener(openWithDesktop); }

}  // namespace orchard::platform
