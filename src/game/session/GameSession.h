#pragma once
// One game's state for the whole run: the play state, the level list and the
// level the map chose, the sound flag, the coin balance, the ad and mail
// settings and the ad controller's flags. "Kept across scenes" means kept here. The session is
// the engine's game slot (engine/GameContext.h), so each engine has its own
// and two games can run side by side in one process; nothing of a game is
// class-level. Components reach it with session(*this).
//
// Every field starts at its first value; putting a part back is assigning a
// fresh value.

#include <memory>
#include <string>
#include <vector>

#include "engine/GameContext.h"
#include "engine/ObjectHandle.h"
#include "game/levels/LevelRecord.h"
#include "game/model/GameFlow.h"
#include "game/model/LevelInPlay.h"
#include "game/model/Progress.h"
#include "game/model/RefillQueue.h"
#include "game/session/CoinBalance.h"
#include "game/session/SoundSetting.h"
#include "platform/mail/MailSettings.h"

namespace orchard::engine {
class Component;
class Engine;
}  // namespace orchard::engine

namespace orchard::game {

class AdController;
class SoundKeeper;

/// The level in play: its number and values from the level record, the
/// score and countdown, the pieces on the board, the chain and its segments,
/// and the level's phase.
struct PlayState {
    /// Frozen pieces the new board gets.
    int frozenPieces = 0;
    /// Area (power 1), line (2) and cross (3) power pieces the new board gets.
    int areaPowerPieces = 0;
    int linePowerPieces = 0;
    int crossPowerPieces = 0;
    /// The five fruit kinds. After level setup this is the record's own array
    /// (shared, not copied).
    std::shared_ptr<FruitSet> kinds = std::make_shared<FruitSet>(FruitSet{1, 2, 3, 4, 8});
    /// Time limit, seconds.
    float timeLimit = 0.0f;
    /// Number of the level in play, matched against LevelRecord::level.
    int level = 1;
    int targetScore = 0;
    /// What stands on each cell of the board, which pieces are being
    /// cleared, and the score: the rules' own record of the level, changed
    /// only through them. The pieces below show it.
    model::LevelInPlay levelInPlay;
    /// Best score of the level, from the record; raised when the level is won.
    int bestScore = 0;
    /// Stars of a won level, 1 to 3.
    int stars = 0;
    /// What the win paid and recorded; all 0 until the level is won.
    model::WinOutcome outcome;
    /// The win has been written to the level list file.
    bool winSaved = false;
    /// The level list the level select handed over; null until then.
    std::shared_ptr<LevelList> levels;
    /// The scene objects of the pieces standing on the board, in the order
    /// they were placed (the order of levelInPlay.placementOrder()).
    std::vector<engine::ObjectHandle> pieces;
    /// The chain being drawn, first to last.
    std::vector<engine::ObjectHandle> chain;
    /// The chain's segments; segment k joins members k and k + 1.
    std::vector<engine::ObjectHandle> segments;
    /// Seconds left in the level.
    float secondsLeft = 0.0f;
    /// Counting down the start delay, playing, paused, time up, won or lost.
    model::GameFlow flow;

    /// The coins the win of this level added to the balance; 0 before a win.
    int coinsWon() const { return outcome.coins; }
};

/// Advertising: the settings (read at start, never changed at run time) and
/// the controller's state.
struct AdState {
    /// The persistent advertising object has been made in this run.
    bool adsObjectMade = false;
    /// 0: advertisements on.
    int removeAds = 0;
    /// Ad unit identifiers; empty unless the settings give them.
    /// Banner 1 sits at the bottom edge, banner 2 at the top.
    std::string bannerUnit1;
    std::string bannerUnit2;
    std::string interstitialUnit;
    std::string videoUnit;
    /// The controller, from its start step on; reads empty once its object is gone.
    engine::ComponentHandle<AdController> controller;
    /// An interstitial has been closed and a new one must be requested.
    bool interstitialClosed = false;
    /// A rewarded video has been closed and a new one must be requested.
    bool rewardedVideoClosed = false;
    /// Banners have been hidden for good because advertising is off (removeAds 1).
    bool bannersHiddenForGood = false;
    /// Banner 1 is hidden again as soon as it loads.
    bool hideBanner1OnLoad = false;
    /// Banner 2 likewise; set until showBanner2.
    bool hideBanner2OnLoad = true;
};

class GameSession final : public engine::GameContext {
public:
    PlayState play;
    /// The refill queue: one entry per piece that left the board, served one
    /// a frame by the spawner; entries outlive the scene.
    model::RefillQueue refills;
    /// The level list the level map read at its last start; null before.
    std::shared_ptr<LevelList> levelMap;
    /// The highest unlocked level, set by the level map for the level select.
    int currentLevel = 0;
    /// The coin balance, kept in the stored preferences of the engine this
    /// session runs in (bound by session(engine)).
    CoinBalance coins;
    /// Sound effects on in this run. Written by the welcome and pause screens.
    bool sound = false;
    /// The stored sound setting, kept beside the coin balance (bound by session(engine)).
    SoundSetting soundSetting;
    /// The sound-flag object kept across scene loads; empty until one wakes.
    engine::ComponentHandle<SoundKeeper> soundKeeper;
    AdState ads;
    /// The cash-out mail settings, given by the app before the first scene.
    platform::mail::MailSettings mail;
    /// The game's page that the pause panel's "MORE" opens; empty: no button.
    std::string gamePage;
};

/// The session of `engine`; an engine without one gets a fresh session on
/// first use (tests and tools that set nothing up). Keeps the session's coin
/// balance and sound setting in the engine's stored preferences.
/// @throws std::logic_error when the engine's game slot holds something else.
GameSession& session(engine::Engine& engine);
/// The session of the engine that runs `component`.
GameSession& session(const engine::Component& component);

}  // namespace orchard::game
