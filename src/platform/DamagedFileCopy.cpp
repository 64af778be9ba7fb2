#include "platform/DamagedFileCopy.h"

#include "platform/PreviousCopy.h"

#include <string>
#include <system_error>

namespace orchard::platform {

namespace {

/// A bound on the names tried, so a folder full of copies ends in an error.
constexpr int kMaxCopies = 1000;

std::filesystem::path copyName(const std::filesystem::path& file, int number) {
    std::filesystem::path name = file;
    name += ".damaged";
    if (number > 1) name += "." + std::to_string(number);
    return name;
}

}  // namespace

std::filesystem::path keepDamagedCopy(const std::filesystem::path& file) {
    for (int number = 1; number <= kMaxCopies; ++number) {
        const std::filesystem::path copy = copyName(file, number);
        std::error_code missing;
        if (std::filesystem::exists(copy, missing)) continue;
        if (number > 1) {
            const std::filesystem::path newest = copyName(file, number - 1);
            const std::optional<std::string> kept = readWholeFile(newest);
            if (kept && kept == readWholeFile(file)) return newest;
        }
        std::error_code error;
        // Without overwrite the copy fails on an existing name, also on one
        // made since the last look.
        if (std::filesystem::copy_file(file, copy, std::filesystem::copy_options::none, error)) return copy;
        if (error != std::errc::file_exists) {
            throw std::filesystem::filesystem_error("cannot keep a copy of the damaged file", file, copy, error);
        }
    }
    throw std::filesystem::filesystem_error("no free name for a copy of the damaged file", file,
                                            std::make_error_code(std::errc::file_exists));
}

}  // namespace orchard::platform
