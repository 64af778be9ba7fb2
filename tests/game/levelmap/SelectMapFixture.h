#pragma once
// Runs the real "select_map" scene headless over a temporary data folder whose
// level list file the test chooses, and gives the tests the level nodes, the
// pages, the page marks and taps on scene objects.
//
// The select's start step asks for "play" at once, so the map is up for one
// frame only. Tests that drive the map drop that request with holdScene():
// the scene, its components and their start steps are the real ones; only the
// switch that would end the scene is not applied.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "../StepFailureWatch.h"
#include "engine/GameObject.h"
#include "game/levels/LevelRecord.h"
#include "game/session/GameSession.h"
#include "headless/HeadlessApp.h"

namespace orchard::game::test {

/// The default table with levels 1 to `open` unlocked.
LevelList levelsOpenTo(int open);

class SelectMapFixture {
public:
    /// Fails the case when a component step ends early.
    StepFailureWatch stepFailures;

    /// Called with the data folder after the level list file is written, before the first frame.
    using Prepare = std::function<void(const std::filesystem::path& dataFolder)>;

    /// With a fresh session, writes `file` as the level list file
    /// (no file when empty), runs `prepare`, loads "select_map" and runs its first frame.
    explicit SelectMapFixture(std::optional<LevelList> file, const Prepare& prepare = {});
    /// The same with raw bytes as the level list file.
    explicit SelectMapFixture(std::string_view fileBytes, const Prepare& prepare = {});
    ~SelectMapFixture();
    SelectMapFixture(const SelectMapFixture&) = delete;
    SelectMapFixture& operator=(const SelectMapFixture&) = delete;

    headless::HeadlessApp& app() { return *app_; }
    /// The session of this case, shared by every app it starts.
    GameSession& gameSession() const { return *session_; }
    PlayState& playState() const { return session_->play; }
    /// The level list file's path in the data folder.
    std::string levelFile() const;
    /// The scene requested for the next frame, or "" when none.
    std::string pendingScene();
    /// Drops the pending scene request (see the file comment).
    void holdScene();

    /// The object named exactly `name`, active or not; fails the test when there is none.
    engine::GameObject& object(const std::string& name);
    /// The node of `level` ("xing" followed by the level).
    engine::GameObject& node(int level) { return object("xing" + std::to_string(level)); }
    /// Sprite name of a node's state picture.
    std::string picture(int level);
    /// The page on show (the one active page object), or -1 when not exactly one is.
    int pageOnShow();
    /// The index of the one mark showing "page_mark_on", or -1 when not exactly one does.
    int markOn();
    /// The toast showing now, or "".
    std::string toast();

    /// Press and release on the object (at its world position), a frame each.
    void tap(engine::GameObject& target);

private:
    void start(const Prepare& prepare);

    /// The level list file written before the first frame; none when empty.
    std::optional<std::string> bytes_;
    std::shared_ptr<GameSession> session_ = std::make_shared<GameSession>();
    std::unique_ptr<headless::HeadlessApp> app_;
};

}  // namespace orchard::game::test
