#pragma once
// The win panel of the play scene, switched on by the level timer when the
// time runs out at or above the target, once the win has been paid and
// recorded (core/LevelWin.h). It shows score, target, stars and the coins the
// win paid, and plays the
// winning sound. "next" goes on to the following level, "retry" plays the
// level again, "menu" (or the back key) goes to the welcome screen; the win
// stays recorded whichever the player takes.

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/FieldList.h"
#include "engine/ObjectHandle.h"
#include "engine/Sprite.h"
#include "game/screens/ScoreDigits.h"
#include "game/screens/TouchButtons.h"

namespace orchard::engine {
class SpriteRenderer;
}
namespace orchard::engine::ui {
class Text;
}

namespace orchard::game {

class WinPanel : public engine::Component, public TouchButtonScreen {
public:
    /// 1: pressed look of "retry".
    std::array<engine::ObjectHandle, 2> retryButton{};
    /// 1: pressed look of "menu".
    std::array<engine::ObjectHandle, 2> menuButton{};
    /// 1: pressed look of "next".
    std::array<engine::ObjectHandle, 2> nextButton{};
    /// Digit sprites, element d shows the digit d.
    DigitSprites digitSprites{};
    /// The score's digits, element 0 the ones.
    DigitRow scoreDigits{};
    /// The target score's digits, element 0 the ones.
    DigitRow targetDigits{};
    /// 1: the earned star (0 is not used: unearned places keep the scene's sprite).
    std::array<engine::Sprite, 2> starSprites{};
    /// The three star places; element i shows the (i + 1)-th star.
    std::array<engine::ComponentHandle<engine::SpriteRenderer>, 3> starPlaces{};
    /// Template of the winning sound; a copy plays it.
    engine::ObjectHandle winSound;
    /// The score as a decimal integer.
    engine::ComponentHandle<engine::ui::Text> scoreText;
    /// The target score as a decimal integer.
    engine::ComponentHandle<engine::ui::Text> targetText;
    /// The coins the win paid, as coinsLine() words them.
    engine::ComponentHandle<engine::ui::Text> coinsText;

    static void describe(engine::FieldList<WinPanel>& fields);

    /// Shows score, target, stars and the coins line and, with sound on,
    /// plays the winning sound for 2.7 s.
    void start() override;
    /// The sprite buttons, then the back key, which acts as "menu".
    void update() override;

    /// The coins the win of the level in play paid into the balance, as the
    /// win's outcome keeps them (PlayState::coinsWon()).
    int coinsPaid() const;
    /// "+6,760 coins": `coins` with its thousands grouped ("+1 coin" for one).
    static std::string coinsLine(int coins);

    /// Shows the earned star in the first `earned` places of starPlaces.
    void showStars(int earned);
    void showPressed(const std::string& buttonName) override;
    void hidePressed() override;
    void released(engine::GameObject& released) override { runAction(released.name()); }
    /// "retry" reloads "play", "next" starts the following level (after 84
    /// comes 1), "menu" loads "welcome"; each offers an interstitial first.
    /// When the save as the level was decided failed, "next" tries it again, and
    /// a second failure ends "next" there: same level, no scene change.
    void runAction(const std::string& buttonName);

    /// The touch-button state of this screen.
    TouchButtons buttons{TouchButtonVariant::Panel};
};

}  // namespace orchard::game
