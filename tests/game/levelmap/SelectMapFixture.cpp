/*
 * Starts the game headless on "select_map" over a level file of the test's choice, then reads and
 * drives the running scene. Both constructors reduce their input to optional raw bytes and hand
 * over to `start`, which writes them and runs one frame. The other methods look scene objects up
 * by name in that app, so they see the state after the latest step.
 */
#include "SelectMapFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/SpriteRenderer.h"
#include "engine/Toasts.h"
#include "engine/World.h"
#include "game/levels/DefaultLevels.h"
#include "game/levels/LevelFilePath.h"
#include "game/levels/LevelListCodec.h"
#include "launch/HeadlessGame.h"
#include "LevelTestSupport.h"

namespace orchard::game::test {

// Level n sits at index n - 1, so `open` = 3 unlocks indexes 0 to 2. `open` must not exceed the
// size of the default table.
LevelList levelsOpenTo(int open) {
    LevelList maps = buildDefaultLevels();
    for (int i = 0; i < open; ++i) maps[static_cast<std::size_t>(i)]->locked = false;
    return maps;
}

SelectMapFixture::SelectMapFixture(std::optional<LevelList> file, const Prepare& prepare) {
    // An empty list is still encoded and written; only a missing one leaves the scene without a
    // file.
    if (file) bytes_ = encodeLevelList(*file);
    start(prepare);
}

SelectMapFixture::SelectMapFixture(std::string_view fileBytes, const Prepare& prepare)
    : bytes_(std::string(fileBytes)) {
    start(prepare);
}

void SelectMapFixture::start(const Prepare& prepare) {
    headless::HeadlessOptions options = launch::headlessGame(session_, 1);
    options.firstScene = "select_map";
    // The app comes first because it supplies the data folder. The file and `prepare` must follow
    // before the first step, since that frame already reads the level list.
    app_ = std::make_unique<headless::HeadlessApp>(std::move(options));
    // Tests whether bytes were given, not whether there are any, so an empty string produces a
    // file of zero length.
    if (bytes_) {
        std::filesystem::create_directories(levelFileFolder(app_->dataFolder()));
        platform::test::writeFile(levelFile(), *bytes_);
    }
    if (prepare) prepare(app_->dataFolder());
    app_->step();
}

SelectMapFixture::~SelectMapFixture() = default;

std::string SelectMapFixture::levelFile() const { return levelFilePath(app_->dataFolder()); }

std::string SelectMapFixture::pendingScene() {
    const auto& pending = app_->engine().scenes().pendingScene();
    return pending ? *pending : "";
}

void SelectMapFixture::holdScene() { app_->engine().scenes().takePending(); }

engine::GameObject& SelectMapFixture::object(const std::string& name) {
    for (engine::GameObject* candidate : app_->world().objects())
        if (candidate->name() == name) return *candidate;
    // Records the failure in the test, then throws, because there is no object to return a
    // reference to.
    ADD_FAILURE() << "no object " << name;
    throw std::runtime_error("no object " + name);
}

std::string SelectMapFixture::picture(int level) {
    const engine::GameObject& shown = node(level);
    return shown.getComponent<engine::SpriteRenderer>()->sprite.name;
}

// A second active page gives -1 just as no active page does. All of `page0` to `page5` must exist,
// or `object` fails the test.
int SelectMapFixture::pageOnShow() {
    int shown = -1;
    for (int k = 0; k < 6; ++k) {
        if (!object("page" + std::to_string(k)).activeSelf()) continue;
        if (shown != -1) return -1;
        shown = k;
    }
    return shown;
}

int SelectMapFixture::markOn() {
    int on = -1;
    for (int k = 0; k < 6; ++k) {
        const std::string& sprite =
            object("mark" + std::to_string(k)).getComponent<engine::SpriteRenderer>()->sprite.name;
        if (sprite == "page_mark_off") continue;
        // A sprite that is neither the on nor the off picture also gives -1, so a wrong picture
        // cannot pass for an unlit mark.
        if (sprite != "page_mark_on" || on != -1) return -1;
        on = k;
    }
    return on;
}

std::string SelectMapFixture::toast() { return std::string(app_->engine().toasts().current()); }

void SelectMapFixture::tap(engine::GameObject& target) {
    // The position is taken once, before the press, so the release lands on the same point even if
    // the press moves the object.
    const engine::Vec3 at = target.worldPosition();
    app_->pressWorld({at.x, at.y});
    app_->step();
    app_->releaseWorld({at.x, at.y});
    app_->step();
}

}  // namespace orchard::game::test
