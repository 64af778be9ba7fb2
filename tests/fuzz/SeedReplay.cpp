// A main for a fuzz target in the test build (no libFuzzer there): it feeds the
// target every seed file under the folders it is given, once each, as libFuzzer
// does with a list of files, so the test suite's sanitizers check every seed.
// The limits are those scripts/fuzz gives libFuzzer: an input may take at most
// 5 seconds and no allocation 64 MB, the whole process at most 2 GB.

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Defined by the targets that set up something once.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

// The sanitizers read these before main; ASAN_OPTIONS may add to them.
extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=64:hard_rss_limit_mb=2048"; }

namespace {

constexpr unsigned kSecondsPerInput = 5;

// The seed being run, for the message when it takes too long.
char currentSeed[4096] = "";

void onTimeout(int) {
    constexpr char prefix[] = "seed replay: this seed ran for more than 5 seconds: ";
    [[maybe_unused]] ssize_t written = ::write(STDERR_FILENO, prefix, sizeof prefix - 1);
    written = ::write(STDERR_FILENO, currentSeed, std::strlen(currentSeed));
    written = ::write(STDERR_FILENO, "\n", 1);
    ::_exit(1);
}

std::vector<std::filesystem::path> seedFiles(int argc, char** argv) {
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[i])) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SEED_FOLDER...\n", argv[0]);
        return 2;
    }
    const std::vector<std::filesystem::path> files = seedFiles(argc, argv);
    if (files.empty()) {
        std::fprintf(stderr, "seed replay: no seed files in the folders given\n");
        return 1;
    }
    if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&argc, &argv);
    std::signal(SIGALRM, onTimeout);
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "seed replay: cannot open %s\n", file.c_str());
            return 1;
        }
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A buffer of exactly the input's size, so that reading one byte past it is caught.
        const auto data = std::make_unique<std::uint8_t[]>(content.size());
        std::copy(content.begin(), content.end(), data.get());
        std::snprintf(currentSeed, sizeof currentSeed, "%s", file.c_str());
        // Named first, so that a sanitizer's report or an abort below shows which seed it was.
        std::printf("Running: %s\n", file.c_str());
        std::fflush(stdout);
        ::alarm(kSecondsPerInput);
        LLVMFuzzerTestOneInput(data.get(), content.size());
        ::alarm(0);
    }
    std::printf("%zu seeds run\n", files.size());
    return 0;
}
