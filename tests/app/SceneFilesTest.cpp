// Every scene the game ships loads strictly with the components a game of
// the app, the tools and the tests is set up with (launch/HeadlessGame.h): the folder is read when the test runs, so a
// scene added later is checked without a change here.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/SceneError.h"
#include "engine/SceneLoader.h"
#include "headless/HeadlessApp.h"
#include "launch/HeadlessGame.h"

namespace orchard::app {
namespace {

std::vector<std::filesystem::path> shippedScenes() {
    std::vector<std::filesystem::path> scenes;
    for (const auto& entry : std::filesystem::directory_iterator(headless::repositoryAssets() / "scenes"))
        if (entry.is_regular_file() && entry.path().extension() == ".json") scenes.push_back(entry.path());
    std::sort(scenes.begin(), scenes.end());
    return scenes;
}

TEST(SceneFiles, EveryShippedSceneLoadsStrictly) {
    const std::vector<std::filesystem::path> scenes = shippedScenes();
    const auto play = std::find_if(scenes.begin(), scenes.end(),
                                   [](const std::filesystem::path& file) { return file.filename() == "play.json"; });
    ASSERT_NE(play, scenes.end()) << "the scene folder was not found or holds no play scene";

    for (const std::filesystem::path& scene : scenes) {
        SCOPED_TRACE(scene.filename().string());
        headless::HeadlessApp app(launch::headlessGame(nullptr, 1));
        try {
            const engine::LoadedScene loaded = engine::loadSceneFile(scene, app.world());
            EXPECT_FALSE(loaded.roots.empty());
        } catch (const engine::SceneError& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

}  // namespace
}  // namespace orchard::app
