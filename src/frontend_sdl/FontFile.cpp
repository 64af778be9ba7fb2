#include "frontend_sdl/FontFile.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace orchard::sdl {

namespace {

constexpr const char* kDebianPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// fc-match always answers with some font; only a DejaVuSans file is accepted.
std::filesystem::path askFontconfig() {
    struct PipeCloser {
        void operator()(FILE* pipe) const { pclose(pipe); }
    };
    // A fixed command line: no user input reaches the shell.
    std::unique_ptr<FILE, PipeCloser> pipe(popen("fc-match -f '%{file}' 'DejaVu Sans' 2>/dev/null", "r"));
    if (!pipe) return {};
    std::string path;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) path += buffer;
    const std::filesystem::path found(path);
    if (found.filename() != "DejaVuSans.ttf") return {};
    return found;
}

}  // namespace

std::filesystem::path findDejaVuSans() {
    std::error_code ignored;
    if (std::filesystem::is_regular_file(kDebianPath, ignored)) return kDebianPath;
    const std::filesystem::path found = askFontconfig();
    if (!found.empty() && std::filesystem::is_regular_file(found, ignored)) return found;
    throw std::runtime_error("font DejaVu Sans not found; install the Debian package fonts-dejavu-core");
}

}  // namespace orchard::sdl
