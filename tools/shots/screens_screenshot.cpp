// screens_screenshot: pictures of the screens around the play, for the docs.
// Each runs the real SDL front end on a fresh data folder, in a process of its
// own, as a player starts the game:
//
//   loading     the loading scene at 2.8 s, its fade-in over, its fade-out not begun
//   welcome     the welcome screen at 2.5 s with a balance of six digits, its fade
//               overlay (if any) held transparent
//   cashout     the cash-out form with the same balance, its overlay held transparent
//   level_map   the first (and only) frame of "select_map", its fade overlay held transparent
//   pause       level 17 at rest, after a click on the "pause" button
//   game_over   level 17 whose countdown is made to run out with the score below target
//   win         the same with the score at target + 120
//   last_seconds level 17 played down to 2.5 s left, its time bar in its warning look
//
//     screens_screenshot FOLDER [SHOT...]     (all eight when none is named)
//
// writes FOLDER/SHOT.png for each. A scene that is not in the assets is told
// and its picture skipped; the exit status is 0 only when every picture asked
// for was written. Needs a display; run it under `xvfb-run -a` without one.

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "frontend_sdl/SdlFrontEnd.h"
#include "game/board/Piece.h"
#include "game/session/GameSession.h"
#include "game/shell/ScreenFade.h"
#include "launch/FramePacer.h"
#include "launch/LevelStart.h"
#include "launch/ScratchDataFolder.h"
#include "launch/WindowGame.h"
#include "platform/AssetsFolder.h"
#include "platform/Preferences.h"

namespace {

using namespace orchard;

constexpr int kLevel = 17;
constexpr std::uint32_t kSeed = 5;
/// The balance of the welcome and cash-out pictures: past the payout minimum.
constexpr int kShownCoins = 125400;
/// A shot's own status when its scene is not in the assets.
constexpr int kSceneMissing = 3;

/// Makes the loaded scene's "Canvas" fade overlay, if it has one, transparent
/// as soon as the scene has loaded, before its first frame is drawn.
class OverlayHolder : public engine::Component {
public:
    void onSceneLoaded() override {
        engine::GameObject* canvas = world().find("Canvas");
        game::ScreenFade* overlay = canvas != nullptr ? canvas->getComponent<game::ScreenFade>() : nullptr;
        if (overlay == nullptr) return;
        overlay->opacity = 0;
        overlay->direction = -1;
    }
};

/// One picture being made: a front end on a scratch data folder.
class Shot {
public:
    explicit Shot(const std::filesystem::path& data) : game_(setup(data)) {}

    engine::Engine& engine() { return game_.engine(); }

    bool frames(int count) {
        for (int i = 0; i < count; ++i)
            if (!game_.frontEnd().frame(launch::kFrameTime)) return false;
        return true;
    }

    /// Runs frames until `done`, at most `seconds` of game time.
    bool runUntil(const std::function<bool()>& done, float seconds) {
        for (int frames = static_cast<int>(seconds / launch::kFrameTime); frames > 0; --frames) {
            if (!game_.frontEnd().frame(launch::kFrameTime)) return false;
            if (done()) return true;
        }
        return false;
    }

    /// From the next scene load on, keeps the "Canvas" fade overlay of every
    /// scene loaded transparent, so that it stays out of the pictures.
    void holdOverlaysTransparent() {
        engine::GameObject& holder = engine().world().createObject("overlay_holder");
        holder.keepAcrossSceneLoads();
        holder.addComponent<OverlayHolder>();
    }

    /// Hands level kLevel to the play state and loads "play".
    void startLevel() {
        launch::handToPlayState(game::session(engine()), launch::chooseLevel(game_.dataFolder(), kLevel),
                                engine().preferences());
        engine().scenes().load(launch::kPlayScene);
    }

    /// Presses and releases the left mouse button over `object`.
    void click(const engine::GameObject& object) {
        const engine::Vec2 screen = engine().camera().worldToScreen(object.worldPosition().xy());
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = SDL_PRESSED;
        event.button.x = static_cast<int>(std::lround(screen.x));
        event.button.y = game_.windowHeight() - static_cast<int>(std::lround(screen.y));
        SDL_PushEvent(&event);
        frames(3);
        event.type = SDL_MOUSEBUTTONUP;
        event.button.state = SDL_RELEASED;
        SDL_PushEvent(&event);
        frames(1);
    }

    /// Saves the next frame to `file`.
    bool save(const std::filesystem::path& file) {
        game_.frontEnd().saveNextFrame(file);
        return game_.frontEnd().frame(launch::kFrameTime);
    }

private:
    static launch::WindowGameOptions setup(const std::filesystem::path& data) {
        launch::WindowGameOptions options;
        options.seed = kSeed;
        options.dataFolder = data;
        return options;
    }

    launch::WindowGame game_;
};

bool sceneExists(const std::string& name) {
    return std::filesystem::is_regular_file(platform::assetsFolder() / "scenes" / (name + ".json"));
}

bool isShowing(engine::Engine& engine, const char* name) {
    const engine::GameObject* object = engine.world().find(name);
    return object != nullptr && object->activeInHierarchy();
}

/// Level kLevel past its start delay, and 1.5 s more for the board to settle.
bool playing(Shot& shot) {
    shot.startLevel();
    return shot.runUntil([&shot] { return game::session(shot.engine()).play.flow.started(); }, 6.0f) && shot.frames(90);
}

/// Ends the level's countdown with the score at its target + 120 when `won`,
/// else at 0, and waits for the panel `panel`.
bool endLevel(Shot& shot, bool won, const char* panel, const std::filesystem::path& file) {
    if (!playing(shot)) return false;
    game::PlayState& play = game::session(shot.engine()).play;
    play.levelInPlay.restartScore(game::model::LevelScore(won ? play.targetScore + 120 : 0));
    play.secondsLeft = 0.05f;
    if (!shot.runUntil([&shot, panel] { return isShowing(shot.engine(), panel); }, 6.0f)) {
        std::cerr << "screens_screenshot: " << panel << " did not show\n";
        return false;
    }
    return shot.frames(45) && shot.save(file);
}

/// Makes one picture; returns the status of the shot's process.
int shoot(const std::string& name, const std::filesystem::path& file, const std::filesystem::path& data) {
    const std::map<std::string, std::string> scenes{
        {"loading", "loading"}, {"welcome", "welcome"}, {"level_map", "select_map"}, {"pause", "play"},
        {"game_over", "play"},  {"win", "play"},        {"cashout", "cashout"},      {"last_seconds", "play"}};
    const std::string& scene = scenes.at(name);
    if (!sceneExists(scene)) {
        std::cerr << "screens_screenshot: skipped " << file.string() << ": no scene \"" << scene << "\" in "
                  << (platform::assetsFolder() / "scenes").string() << "\n";
        return kSceneMissing;
    }
    Shot shot(data);
    bool saved = false;
    if (name == "loading") {
        shot.engine().scenes().load("loading");
        saved = shot.frames(168) && shot.save(file);
    } else if (name == "welcome" || name == "cashout") {
        shot.holdOverlaysTransparent();
        if (platform::Preferences* stored = shot.engine().preferences()) stored->setInt("Coins", kShownCoins);
        shot.engine().scenes().load(scene);
        saved = shot.frames(150) && shot.save(file);
    } else if (name == "level_map") {
        // The level select moves on to "play" from its start step, so the
        // scene's first frame is its only one.
        shot.holdOverlaysTransparent();
        shot.engine().scenes().load("select_map");
        saved = shot.save(file);
    } else if (name == "pause") {
        if (playing(shot)) {
            if (const engine::GameObject* button = shot.engine().world().find("pause"); button != nullptr) {
                shot.click(*button);
                if (!isShowing(shot.engine(), "PauseUI")) std::cerr << "screens_screenshot: PauseUI did not show\n";
                saved = isShowing(shot.engine(), "PauseUI") && shot.frames(30) && shot.save(file);
            } else {
                std::cerr << "screens_screenshot: the play scene has no \"pause\" object\n";
            }
        }
    } else if (name == "game_over") {
        saved = endLevel(shot, false, "GameOverUI", file);
    } else if (name == "last_seconds") {
        if (playing(shot)) {
            game::PlayState& play = game::session(shot.engine()).play;
            play.levelInPlay.restartScore(game::model::LevelScore(play.targetScore - 60));
            saved = shot.runUntil([&play] { return play.secondsLeft < 2.5f; }, 200.0f) && shot.save(file);
        }
    } else {
        saved = endLevel(shot, true, "WinUI", file);
    }
    if (!saved) return EXIT_FAILURE;
    std::cout << "saved " << file.string() << "\n";
    return EXIT_SUCCESS;
}

/// Runs `shoot` in a child process on its own scratch data folder, so that
/// every picture starts from a fresh play state.
int shootApart(const std::string& name, const std::filesystem::path& file) {
    // The parent's, so that it goes even when the child does not end well.
    const launch::ScratchDataFolder data("orchard-shots");
    std::cout.flush();
    const pid_t child = fork();
    if (child < 0) {
        std::cerr << "screens_screenshot: cannot start a process for " << name << "\n";
        return EXIT_FAILURE;
    }
    if (child == 0) {
        int status = EXIT_FAILURE;
        try {
            status = shoot(name, file, data.path());
        } catch (const std::exception& error) {
            std::cerr << "screens_screenshot: " << name << ": " << error.what() << "\n";
        }
        std::cout.flush();
        std::cerr.flush();
        _exit(status);
    }
    int raw = 0;
    waitpid(child, &raw, 0);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> all{"loading",   "welcome", "level_map", "pause",
                                       "game_over", "win",     "cashout",   "last_seconds"};
    if (argc < 2) {
        std::cerr << "usage: screens_screenshot FOLDER "
                     "[loading|welcome|level_map|pause|game_over|win|cashout|last_seconds ...]\n";
        return 2;
    }
    std::vector<std::string> shots(argv + 2, argv + argc);
    if (shots.empty()) shots = all;
    for (const std::string& name : shots) {
        if (std::find(all.begin(), all.end(), name) == all.end()) {
            std::cerr << "screens_screenshot: no shot named " << name << "\n";
            return 2;
        }
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << "screens_screenshot: cannot make the folder " << folder.string() << ": " << error.message()
                  << "\n";
        return EXIT_FAILURE;
    }
    int written = 0;
    int skipped = 0;
    for (const std::string& name : shots) {
        const int status = shootApart(name, folder / (name + ".png"));
        written += status == EXIT_SUCCESS;
        skipped += status == kSceneMissing;
    }
    const int failed = static_cast<int>(shots.size()) - written - skipped;
    std::cout << written << " of " << shots.size() << " pictures written";
    if (skipped > 0) std::cout << ", " << skipped << " skipped for a missing scene";
    if (failed > 0) std::cout << ", " << failed << " failed";
    std::cout << "\n";
    return written == static_cast<int>(shots.size()) ? EXIT_SUCCESS : EXIT_FAILURE;
}
