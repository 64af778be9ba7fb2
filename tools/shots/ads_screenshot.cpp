// ads_screenshot: the pictures of our house ads for docs/ads.md and the
// README. Runs the real SDL front end with our ad network on a fresh data
// folder and saves three frames: an interstitial over a scene, with its "Ad"
// mark, a rewarded video in progress, and the welcome screen with the banner
// its scene puts up.
//
//     ads_screenshot docs [SCENE]
//
// SCENE is the scene under the ads (default "play", level 1), entered from the
// loading scene as in the game. Needs a display;
// run it under `xvfb-run -a` on a machine without one.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Toasts.h"
#include "frontend_sdl/SdlFrontEnd.h"
#include "game/ads/AdController.h"
#include "game/ads/InstallAds.h"
#include "game/session/GameSession.h"
#include "launch/FramePacer.h"
#include "launch/LevelStart.h"
#include "launch/SessionSettings.h"
#include "launch/WindowGame.h"
#include "platform/ads/AdNetwork.h"
#include "platform/AssetsFolder.h"

namespace {

using namespace orchard;

class Shooter {
public:
    Shooter(sdl::SdlFrontEnd& frontEnd, platform::ads::AdNetwork& network) : frontEnd_(frontEnd), network_(network) {}

    void seconds(float length) {
        for (int frames = static_cast<int>(length / launch::kFrameTime); frames > 0; --frames)
            frontEnd_.frame(launch::kFrameTime);
    }
    /// Lets every pending load finish and be handled.
    void settle() {
        network_.waitIdle();
        seconds(0.1f);
    }
    void save(const std::filesystem::path& file) {
        frontEnd_.saveNextFrame(file);
        frontEnd_.frame(launch::kFrameTime);
        std::cout << "saved " << file.string() << "\n";
    }
    void closeAd() {
        seconds(3.1f);
        network_.fullScreen().close();
        seconds(0.1f);
    }

private:
    sdl::SdlFrontEnd& frontEnd_;
    platform::ads::AdNetwork& network_;
};

int shoot(const std::filesystem::path& folder, const std::string& scene) {
    platform::ads::AdSettings ads;
    ads.bannerUnit1 = ads.bannerUnit2 = ads.interstitialUnit = ads.videoUnit = "house";
    ads.network.inventory = platform::assetsFolder() / "ads" / "house.json";
    ads.network.loadDelay = std::chrono::milliseconds(0);
    // The pictures are of the ads, not of the wait between them.
    ads.network.interstitialSpacing = 0;
    const auto session = std::make_shared<game::GameSession>();
    launch::applyAdSettings(*session, ads);
    platform::ads::AdNetwork network(ads.network);

    {
        launch::WindowGameOptions setup;
        setup.session = session;
        launch::WindowGame game(std::move(setup));
        sdl::SdlFrontEnd& frontEnd = game.frontEnd();
        game::installAds(frontEnd.engine(), network);
        Shooter shooter(frontEnd, network);
        // The first scene makes the advertising object that every later scene uses.
        frontEnd.engine().scenes().load("loading");
        shooter.seconds(0.1f);
        if (scene == launch::kPlayScene)
            launch::handToPlayState(*session, launch::chooseLevel(game.dataFolder(), 1),
                                    frontEnd.engine().preferences());
        frontEnd.engine().scenes().load(scene);
        shooter.seconds(0.5f);
        shooter.settle();
        game::AdController* controller = session->ads.controller.get();
        if (controller == nullptr) {
            std::cerr << "ads_screenshot: scene " << scene << " makes no advertising object\n";
            return EXIT_FAILURE;
        }
        shooter.seconds(2.5f);
        controller->showFullScreenAd();
        shooter.seconds(1.2f);
        shooter.save(folder / "ads-interstitial.png");
        shooter.closeAd();

        controller->showRewarded();
        shooter.seconds(2.6f);
        shooter.save(folder / "ads-video.png");
        // Watched to its end, it pays and closes by itself; its notice runs out before the next picture.
        shooter.seconds(3.6f);
        shooter.seconds(engine::Toasts::secondsFor("100 Coins Added") + 0.1f);

        // A fresh visit: the scene's own SceneBanners asks for the banner, and its fade runs out.
        frontEnd.engine().scenes().load("welcome");
        shooter.seconds(0.2f);
        shooter.settle();
        shooter.seconds(2.2f);
        shooter.save(folder / "ads-banner.png");
    }
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: ads_screenshot FOLDER [SCENE]\n";
        return 2;
    }
    try {
        return shoot(argv[1], argc == 3 ? argv[2] : launch::kPlayScene);
    } catch (const std::exception& error) {
        std::cerr << "ads_screenshot: " << error.what() << "\n";
        return EXIT_FAILURE;
    }
}
