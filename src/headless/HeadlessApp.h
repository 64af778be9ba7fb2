#pragma once
// Runs our engine with no window and no audio device: fixed frame time, seeded
// randomness, null backends that record their calls, a data folder of its own,
// and scripted input. The harness of every game test.
//
//     HeadlessApp app({.firstScene = "play", .registerComponents = orchard::game::registerGameComponents});
//     app.pressWorld({0.0f, -1.0f});
//     app.step();
//     app.releaseWorld({0.0f, -1.0f});
//     app.step(10);

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "headless/NullAudioBackend.h"
#include "headless/NullRenderBackend.h"
#include "platform/mail/MailService.h"
#include "platform/Preferences.h"

namespace orchard::headless {

struct HeadlessOptions {
    /// Default: the repository's assets/ folder.
    std::optional<std::filesystem::path> assetsRoot;
    /// Default: a new temporary folder, removed with the app.
    std::optional<std::filesystem::path> dataFolder;
    std::uint32_t seed = 1;
    float frameTime = 1.0f / 60.0f;
    int screenWidth = 540;
    int screenHeight = 960;
    /// Requested before the first frame when not empty.
    std::string firstScene;
    /// Registers the components beyond the engine's own and its widgets,
    /// which the app registers first.
    std::function<void(engine::ComponentRegistry&)> registerComponents;
    /// The game's state for this run, shared with the caller (so that it
    /// can be set up before the first frame and read after the app); none:
    /// the game makes a fresh one on first use.
    std::shared_ptr<engine::GameContext> game;
};

/// The repository's assets/ folder: $ORCHARD_SOURCE_DIR/assets when that is
/// set (CTest sets it), else the source folder this library was built from.
std::filesystem::path repositoryAssets();

class HeadlessApp {
public:
    explicit HeadlessApp(HeadlessOptions options = {});
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    engine::Engine& engine() { return *engine_; }
    engine::World& world() { return engine_->world(); }
    NullRenderBackend& render() { return render_; }
    NullAudioBackend& audio() { return audio_; }
    platform::Preferences& preferences() { return *preferences_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    /// The mail service the cash-out form finds among the engine's services;
    /// made with the app.
    platform::mail::MailService& mailService() { return *mailService_; }

    /// Runs `frames` frames of the fixed frame time.
    void step(int frames = 1);
    /// Runs frames until `done()` is true after a frame, at most `maxFrames`.
    /// @returns true when `done()` became true.
    bool stepUntil(const std::function<bool()>& done, int maxFrames);
    /// Runs frames until `seconds` of game time have passed.
    void stepSeconds(float seconds);

    // --- Scripted input, seen in the next frame (screen pixels, origin bottom left) ---

    void pressScreen(engine::Vec2 pixel);
    void moveScreen(engine::Vec2 pixel);
    void releaseScreen(engine::Vec2 pixel);
    /// The same at a world point, through the current camera.
    void pressWorld(engine::Vec2 point);
    void moveWorld(engine::Vec2 point);
    void releaseWorld(engine::Vec2 point);
    void pressBack();
    void typeText(const std::string& utf8);

private:
    HeadlessOptions options_;
    std::filesystem::path dataFolder_;
    bool ownsDataFolder_ = false;
    NullRenderBackend render_;
    NullAudioBackend audio_;
    std::unique_ptr<platform::Preferences> preferences_;
    std::unique_ptr<platform::mail::MailService> mailService_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace orchard::headless
