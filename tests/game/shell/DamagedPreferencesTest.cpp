// A damaged preferences file met as a player meets it: the game starts from its
// loading scene with the defaults, says so on screen above the fade, and the
// file as it was is kept beside itself before the first change writes anew.

#include <gtest/gtest.h>

#include <string>

#include "../../platform/TempFolder.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "headless/HeadlessApp.h"
#include "launch/HeadlessGame.h"
#include "platform/Preferences.h"
#include "ScreensTestSupport.h"

namespace orchard::game::test {
namespace {

using platform::test::readFile;

class DamagedPreferences : public ::testing::Test {
protected:
    /// The game from its first scene on the data folder.
    headless::HeadlessApp start() {
        headless::HeadlessOptions options = launch::headlessGame(nullptr, 1);
        options.dataFolder = folder.path();
        options.firstScene = "loading";
        return headless::HeadlessApp(std::move(options));
    }

    platform::test::TempFolder folder;
    std::filesystem::path file = platform::preferencesFile(folder.path());
};

TEST_F(DamagedPreferences, AreKeptBesideThemselvesAndToldOnScreenBeforeTheFirstChangeWritesAnew) {
    // Cut short in the middle of a write of an older version: the coins are still readable by eye.
    const std::string damaged = "{\n  \"Coins\": 19450,\n  \"Sound\": 1";
    platform::test::writeFile(file, damaged);
    headless::HeadlessApp app = start();
    app.step();
    EXPECT_EQ(readFile(file.string() + ".damaged"), damaged) << "kept before anything is written";

    // On screen over the loading scene's opaque fade: the last box and the last text drawn.
    const std::string notice(app.engine().toasts().current());
    EXPECT_NE(notice.find("could not be read"), std::string::npos) << notice;
    const auto& frame = app.render().lastFrame();
    ASSERT_FALSE(frame.screenTextures.empty());
    EXPECT_EQ(frame.screenTextures.front().sprite, "fade");
    EXPECT_EQ(frame.screenTextures.back().sprite, "ui_toast");
    EXPECT_EQ(frame.texts.back().order, frame.calls - 1);
    EXPECT_EQ(frame.texts.back().text.find("Saved coins"), 0u) << frame.texts.back().text;

    ASSERT_TRUE(app.stepUntil([&] { return app.engine().scenes().activeScene() == "welcome"; }, 10 * 60));
    app.stepSeconds(1.0f);
    tap(app, *app.world().find("SoundControl"));
    EXPECT_EQ(app.preferences().getInt("Sound", -1), 0);
    EXPECT_EQ(readFile(file.string() + ".damaged"), damaged) << "the copy outlives the first write";
    EXPECT_EQ(platform::Preferences(file).getInt("Sound", -1), 0);
    app.stepSeconds(engine::Toasts::secondsFor(notice));
    EXPECT_TRUE(app.engine().toasts().current().empty()) << "read and gone by now";
}

TEST_F(DamagedPreferences, AGoodFileGivesNoNotice) {
    platform::test::writeFile(file, R"({"Coins": 500, "Sound": 1})");
    headless::HeadlessApp app = start();
    app.stepSeconds(1.0f);
    EXPECT_TRUE(app.engine().toasts().current().empty());
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"preferences.json"});
}

}  // namespace
}  // namespace orchard::game::test
