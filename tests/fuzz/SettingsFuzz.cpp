// The settings reader on arbitrary file content, with the keys the game
// declares: it reads what it can, notes a problem for the rest, and every
// value it keeps is one its key accepts.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/ads/AdSettings.h"
#include "platform/settings/Settings.h"

namespace {

std::filesystem::path scratchFile() {
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path folder =
        std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    return folder / ("orchard-fuzz-settings-" + std::to_string(::getpid()) + ".conf");
}

std::optional<std::string> noEnvironment(const std::string&) { return std::nullopt; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file = scratchFile();
    static const std::vector<orchard::platform::SettingKey> keys = orchard::platform::ads::adSettingKeys();
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr || std::fwrite(data, 1, size, out) != size || std::fclose(out) != 0) std::abort();

    try {
        const auto settings = orchard::platform::Settings::load(file, true, keys, noEnvironment);
        for (const auto& key : keys) {
            const std::optional<std::string> value = settings.value(key.name);
            if (value && !key.accepts(*value)) std::abort();
        }
        static_cast<void>(orchard::platform::ads::adSettingsFrom(settings, "inventory.json"));
    } catch (const orchard::platform::SettingsFileError&) {}
    std::filesystem::remove(file);
    return 0;
}
