#include "platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace orchard::platform {
namespace {

UrlOpener& current() {
    static UrlOpener opener = openWithDesktop;
    return opener;
}

}  // namespace

bool openWithDesktop(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    // Reaped off the frame thread: the opener may take a while to hand over.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

const UrlOpener& urlOpener() { return current(); }

void setUrlOpener(UrlOpener opener) { current() = opener ? std::move(opener) : UrlOpener(openWithDesktop); }

}  // namespace orchard::platform
