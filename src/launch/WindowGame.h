#pragma once
// The game in a window, set up once for the app, the tools and the tests: the
// SDL front end with the game's components and the assets folder, a data
// folder (given, or a scratch one of its own) and the game's session in the
// engine's slot.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "frontend_sdl/SdlFrontEnd.h"
#include "launch/ScratchDataFolder.h"

namespace orchard::engine {
class Engine;
}

namespace orchard::game {
class GameSession;
}

namespace orchard::launch {

struct WindowGameOptions {
    std::uint32_t seed = 1;
    /// An existing data folder; empty: a scratch folder removed with the game.
    std::filesystem::path dataFolder;
    /// The game's state, shared with the caller; none: a fresh session.
    std::shared_ptr<game::GameSession> session;
    /// Frames wait for the display's refresh: a player's run. Off, frames run
    /// as fast as they are asked for (counted runs, screenshots, replays).
    bool vsync = false;
    /// False: the window's pointer and key events are dropped (see
    /// sdl::SdlFrontEndConfig::windowInput).
    bool windowInput = true;
};

class WindowGame {
public:
    /// @throws sdl::NoDisplayError without a display; std::system_error when
    ///         the scratch folder cannot be made; std::exception for other
    ///         set-up failures of the front end.
    explicit WindowGame(WindowGameOptions options = {});
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    sdl::SdlFrontEnd& frontEnd() { return frontEnd_; }
    engine::Engine& engine() { return frontEnd_.engine(); }
    game::GameSession& session() { return *session_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    /// The window's height in window units, which pointer positions are counted in.
    int windowHeight() const { return windowHeight_; }

private:
    /// First, so that it goes after the front end that keeps files in it.
    std::unique_ptr<ScratchDataFolder> scratch_;
    std::filesystem::path dataFolder_;
    std::shared_ptr<game::GameSession> session_;
    int windowHeight_ = 0;
    sdl::SdlFrontEnd frontEnd_;
};

}  // namespace orchard::launch
