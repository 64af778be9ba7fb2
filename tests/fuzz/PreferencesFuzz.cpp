// The preferences reader on arbitrary file content: it reads the values or
// falls back to the defaults, with no crash, no undefined behaviour and no
// memory out of proportion to the file.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Log.h"
#include "platform/Preferences.h"

namespace {

// One file per fuzzing process, in memory where the system has it.
std::filesystem::path scratchFile() {
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path folder =
        std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    return folder / ("orchard-fuzz-preferences-" + std::to_string(::getpid()) + ".json");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orchard::platform::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file = scratchFile();
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr || std::fwrite(data, 1, size, out) != size || std::fclose(out) != 0) std::abort();

    const orchard::platform::Preferences preferences(file);
    static_cast<void>(preferences.getInt("Coins", 0));
    std::filesystem::remove(file);
    // A damaged file is kept beside itself; gone too, so every run finds the first name free.
    std::filesystem::remove(file.string() + ".damaged");
    return 0;
}
