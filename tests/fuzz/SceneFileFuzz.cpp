// The scene loader on arbitrary file content, with every component of the
// game registered: it builds the scene or throws SceneError, and after a
// failed load nothing of the file is left in the world.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneError.h"
#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "game/RegisterGameComponents.h"
#include "headless/HeadlessApp.h"
#include "platform/Log.h"

namespace {

// Prefers the memory-backed folder, since the file is rewritten for every input; the process id
// keeps fuzzers running side by side off each other's file.
std::filesystem::path scratchFile() {
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path folder =
        std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    return folder / ("orchard-fuzz-scene-" + std::to_string(::getpid()) + ".json");
}

orchard::headless::HeadlessOptions withGameComponents() {
    orchard::headless::HeadlessOptions options;
    options.registerComponents = orchard::game::registerGameComponents;
    return options;
}

// Built on the first call and shared by every input after it, so each input must leave the world
// as it found it.
orchard::headless::HeadlessApp& app() {
    static orchard::headless::HeadlessApp instance(withGameComponents());
    return instance;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orchard::platform::setLogToStderr(false);
    app();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file = scratchFile();
    std::FILE* out = std::fopen(file.c_str(), "wb");
    // An empty input passes, as 0 bytes written equals size 0. fclose is checked too, because
    // buffered bytes may fail to reach the file only then.
    if (out == nullptr || std::fwrite(data, 1, size, out) != size || std::fclose(out) != 0) std::abort();

    orchard::engine::World& world = app().engine().world();
    const std::size_t before = world.objects().size();
    try {
        const orchard::engine::LoadedScene scene = orchard::engine::loadSceneFile(file, world);
        // Only the roots are destroyed here, so the count below also requires their children to go
        // with them.
        for (orchard::engine::GameObject* root : scene.roots) world.destroyImmediately(*root);
    } catch (const orchard::engine::SceneError&) {}
    // Reached after a load and after a SceneError alike: with 3 objects before, there must be 3
    // again. Any other exception escapes and ends the run.
    if (world.objects().size() != before) std::abort();
    std::filesystem::remove(file);
    return 0;
}
