#pragma once
// The play state: the level in play, its values from the level record, the
// score and countdown, the pieces on the board, the chain and its segments,
// and the flags of the screens that cover the board. Every field is
// class-level so that every component of "play" shares one copy and the
// values survive scene loads for the whole run.
//
// As a component (one instance in "play", no fields of its own) it copies the
// chosen level's record into the play state in its creation step and resets
// the per-level values in its start step. The chain operations called by the
// touch input on release live here too.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectHandle.h"
#include "game/levels/Map.h"

namespace orchard::engine {
class GameObject;
}

namespace orchard::game {

class GlobalValues : public engine::Component {
public:
    // --- Advertising settings (read by the ad controller) ---

    /// The persistent advertising object has been made in this run.
    static bool adsActive;
    /// 0: advertisements on. A setting; nothing changes it at run time.
    static int removeAds;
    /// Ad unit identifiers. Empty here: the ad settings file supplies them
    /// with the advertising work; there is no built-in identifier.
    static std::string bannerID1;
    static std::string bannerID2;
    static std::string interstitialID;
    static std::string videoID;

    // --- The level in play (level setup copies these from its record) ---

    /// Frozen pieces the new board gets.
    static int FreezeFruit;
    /// Power pieces of power 1, 2 and 3 the new board gets.
    static int TypePower1;
    static int TypePower2;
    static int TypePower3;
    /// The five fruit kinds. After level setup this is the record's own array
    /// (shared, not copied); initially 1, 2, 3, 4, 8.
    static std::shared_ptr<FruitSet> FruitCollect;
    /// Time limit, seconds.
    static float LimitTime;
    /// Number of the level in play, matched against Map::Level; initially 1.
    static int level;
    static int TargetScore;
    /// Score of the level in play; never left below 0 by a cleared piece.
    static int Score;
    /// Best score of the level, from the record; raised by the win screen.
    static int BestScore;
    /// Stars of a won level, 1 to 3.
    static int Stars;
    /// The level list, shared with the level map; null until a level is chosen.
    static std::shared_ptr<MapList> Maps;

    // --- Board and chain ---

    /// Every piece on the board, in creation order.
    static std::vector<engine::ObjectHandle> FruitMap;
    /// The chain being drawn, first to last.
    static std::vector<engine::ObjectHandle> FruitSelect;
    /// The chain's segments; segment k joins members k and k + 1.
    static std::vector<engine::ObjectHandle> Lines;

    // --- Flags ---

    /// Play is halted: the countdown does not run.
    static bool isPause;
    /// The game-over screen is showing.
    static bool isGameoverUI;
    /// The win screen is showing.
    static bool isWinUI;
    /// Seconds left in the level.
    static float Countdown;
    /// The start delay is over: touch input and countdown are live.
    static bool cdstart;

    /// Creation step: level setup for `level`.
    void awake() override;
    /// Start step: the per-level reset (countdown, score, chain, flags).
    void start() override;

    /// Copies the first record of Maps whose Level is `lv` into the level
    /// fields; changes nothing when Maps is null or no record matches.
    static void setMapinf(int lv);

    /// True when no chain member stands on the grid position of `objfruit`
    /// (membership by position, not identity). False for an object without a
    /// piece.
    static bool CheckFruitSelect(const engine::GameObject& objfruit);
    /// Resolves the released chain: thaws its frozen members (one `soundboli`
    /// copy each while sound is on) and marks the others for clearing with
    /// their points, when the chain counts; unmarks the members of chains of
    /// one or two; empties FruitSelect.
    static void DestroyFruit(const engine::ObjectHandle& soundboli);
    /// Gives the piece `obj` the points a member of a released chain as long
    /// as `listselect` carries: 2 → -5, 3..5 → 10, 6 or more → 20, else 0.
    static void SetScore(std::span<const engine::ObjectHandle> listselect, engine::GameObject& obj);
    /// Destroys every segment in Lines and empties it.
    static void DestroyLines();
};

}  // namespace orchard::game
