#pragma once
// The game in a window, set up once for the app, the tools and the tests: the
// SDL front end with the game's components and the assets folder, a data
// folder (given, or a scratch one of its own) and the game's session in the
// engine's slot. The browser's front end, which wraps the SDL one and is made
// from the same configuration, is set up the same way (BasicWindowGame).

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
    /// The folder of scenes/, sprites/ and sounds/; empty: platform::assetsFolder().
    std::filesystem::path assets;
};

/// What a game in a window holds besides its front end: the data folder, the
/// session and the front end's configuration with the game's components.
class WindowGameSetup {
public:
    WindowGameSetup(const WindowGameSetup&) = delete;
    WindowGameSetup& operator=(const WindowGameSetup&) = delete;

    game::GameSession& session() { return *session_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    /// The window's height in window units, which pointer positions are counted in.
    int windowHeight() const { return config_.windowHeight; }

protected:
    /// @throws std::system_error when the scratch folder cannot be made.
    explicit WindowGameSetup(const WindowGameOptions& options);
    ~WindowGameSetup();

    /// What the front end is made from.
    const sdl::SdlFrontEndConfig& frontEndConfig() const { return config_; }
    /// Puts the session into `engine`'s game slot.
    void handSessionTo(engine::Engine& engine) const;

private:
    /// First, so that it goes after the front end that keeps files in it.
    std::unique_ptr<ScratchDataFolder> scratch_;
    std::filesystem::path dataFolder_;
    std::shared_ptr<game::GameSession> session_;
    sdl::SdlFrontEndConfig config_;
};

/// The game on `FrontEnd`: sdl::SdlFrontEnd (WindowGame), or a front end
/// made from an sdl::SdlFrontEndConfig that has an engine() (the browser's).
template <class FrontEnd>
class BasicWindowGame : public WindowGameSetup {
public:
    /// @throws sdl::NoDisplayError without a display; std::system_error when
    ///         the scratch folder cannot be made; std::exception for other
    ///         set-up failures of the front end.
    explicit BasicWindowGame(const WindowGameOptions& options = {})
        : WindowGameSetup(options), frontEnd_(frontEndConfig()) {
        handSessionTo(frontEnd_.engine());
    }

    FrontEnd& frontEnd() { return frontEnd_; }
    engine::Engine& engine() { return frontEnd_.engine(); }

private:
    FrontEnd frontEnd_;
};

/// The game in the desktop's SDL window.
using WindowGame = BasicWindowGame<sdl::SdlFrontEnd>;

}  // namespace orchard::launch
