#pragma once
// The game-over panel of the play scene, switched on by the level timer when
// the time runs out below the target. It shows the score and the level's
// target, and leads back to the welcome screen ("menu" or the back key) or
// restarts the level, without an advertisement.

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/FieldList.h"
#include "engine/ObjectHandle.h"
#include "game/screens/ScoreDigits.h"
#include "game/screens/TouchButtons.h"

namespace orchard::engine::ui {
class Text;
}

namespace orchard::game {

class GameOverPanel : public engine::Component, public TouchButtonScreen {
public:
    /// Elements 1 and 3 are hidden when idle; the panel has no sound action.
    std::array<engine::ObjectHandle, 4> soundButton{};
    /// 1: pressed look of "menu".
    std::array<engine::ObjectHandle, 2> menuButton{};
    /// 1: pressed look of "restart".
    std::array<engine::ObjectHandle, 2> restartButton{};
    /// Digit sprites, element d shows the digit d.
    DigitSprites digitSprites{};
    /// The score's digits, element 0 the ones.
    DigitRow scoreDigits{};
    /// The target score's digits, element 0 the ones.
    DigitRow targetDigits{};
    /// The score as a decimal integer.
    engine::ComponentHandle<engine::ui::Text> scoreText;
    /// The target score as a decimal integer.
    engine::ComponentHandle<engine::ui::Text> targetText;

    static void describe(engine::FieldList<GameOverPanel>& fields);

    /// Marks the game-over screen as showing (the back key no longer pauses)
    /// and fills in the score and the target.
    void start() override;
    /// The sprite buttons, then the back key, which acts as "menu".
    void update() override;

    void showPressed(const std::string& buttonName) override;
    void hidePressed() override;
    void released(engine::GameObject& released) override { runAction(released.name()); }
    /// "menu" loads "welcome", "restart" reloads "play" for the same level.
    void runAction(const std::string& buttonName);

    /// The touch-button state of this screen.
    TouchButtons buttons{TouchButtonVariant::Panel};
};

}  // namespace orchard::game
