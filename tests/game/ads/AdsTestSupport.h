#pragma once
// Shared set-up of the advertising tests: a headless engine with our real ad
// network (no load delay, the bundled inventory), the fixture scenes or the
// real ones, the four ad units set, and a fresh session for
// every case. Loads are awaited with settle(), so every case is deterministic.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../StepFailureWatch.h"
#include "engine/RenderBackend.h"
#include "game/ads/AdController.h"
#include "game/ads/AdNetworkClient.h"
#include "game/session/GameSession.h"
#include "headless/HeadlessApp.h"
#include "platform/ads/AdNetwork.h"
#include "platform/Log.h"

namespace orchard::game::test {

/// How often `line` stands in the captured log.
int countLines(const platform::LogCapture& log, const std::string& line);

class AdsTest : public ::testing::Test {
protected:
    /// Fails the case when a component step ends early.
    StepFailureWatch stepFailures;

    AdsTest();
    ~AdsTest() override;

    /// Sets removeAds, starts the engine on fixture scene `scene` (or a real
    /// scene with `realScenes`) and runs its first frame.
    headless::HeadlessApp& startApp(int removeAds, const std::string& scene = "ads", bool realScenes = false);
    /// Lets the worker finish every pending load, then runs one frame, in
    /// which the loads' events are handled.
    void settle();
    void loadScene(const std::string& scene);

    /// Seconds of play between two interstitials for the next startApp: none
    /// (0 lifts the cap) unless a case of the spacing sets it.
    float interstitialSpacing = 0;

    headless::HeadlessApp& app() { return *app_; }
    /// The session of this case, shared by every app it starts.
    GameSession& gameSession() const { return *session_; }
    PlayState& playState() const { return session_->play; }
    platform::ads::AdNetwork& network() { return *network_; }
    /// The controller and network client of the advertising object; fail the test when missing.
    AdController& controller() const;
    AdNetworkClient& client() const;
    /// A full-screen ad is on screen.
    bool adOpen() const { return network_->fullScreen().isOpen(); }
    /// Presses and releases at the centre of `rect`, one frame each.
    void tap(const engine::ScreenRect& rect);
    /// Waits out an interstitial's count and presses its close control.
    void closeInterstitial();
    /// The stored coin balance.
    int coins() const;
    /// The toast showing now, or empty.
    std::string toast() const;
    /// Live objects named exactly `name`.
    int countNamed(const std::string& name) const;

private:
    std::shared_ptr<GameSession> session_ = std::make_shared<GameSession>();
    // Declared before the app: the network outlives the engine that draws its ads.
    std::unique_ptr<platform::ads::AdNetwork> network_;
    std::unique_ptr<headless::HeadlessApp> app_;
};

}  // namespace orchard::game::test
