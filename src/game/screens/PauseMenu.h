#pragma once
// The pause panel of the play scene. The play scene's touch input opens it
// (the "pause" button or the back key); from it the player switches sound off
// or on, resumes, restarts the level, goes back to the welcome screen or
// opens the game's page ("Moregame", shown only when the setting MoreGamesUrl
// gives the session a game's page). It sits on the panel object itself, so it
// starts and runs only while the panel is on.

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/FieldList.h"
#include "engine/ObjectHandle.h"
#include "game/screens/TouchButtons.h"

namespace orchard::engine {
class SpriteRenderer;
}

namespace orchard::game {

class PauseMenu : public engine::Component, public TouchButtonScreen {
public:
    /// The pause panel itself; "resume" switches it off.
    engine::ObjectHandle pausePanel;
    /// 0: the switch while sound is on ("sound"); 1: pressed look of "sound";
    /// 2: the switch while sound is off ("soundoff"); 3: pressed look of "soundoff".
    std::array<engine::ObjectHandle, 4> soundButton{};
    /// 1: pressed look of "menu".
    std::array<engine::ObjectHandle, 2> menuButton{};
    /// 1: pressed look of "resume", also shown while "restart" is pressed.
    std::array<engine::ObjectHandle, 2> resumeButton{};
    /// 1: pressed look of "Moregame".
    std::array<engine::ObjectHandle, 2> moreButton{};
    /// Captions over the buttons: 0 over "resume", 2 over "Moregame", 4 over
    /// "menu" (hidden while their button is pressed); 1 and 3 are left alone.
    std::array<engine::ComponentHandle<engine::SpriteRenderer>, 5> captions{};

    static void describe(engine::FieldList<PauseMenu>& fields);

    /// Shows the sound switch of the current setting (both start off in the
    /// scene); hides "Moregame" and its caption without a page to open.
    void start() override;
    /// The sprite buttons.
    void update() override;

    void showPressed(const std::string& buttonName) override;
    /// Hides every pressed look and shows the captions again.
    void hidePressed() override;
    void released(engine::GameObject& released) override { runAction(released.name()); }
    /// "sound"/"soundoff" switch sound off/on, "resume" closes the panel and
    /// lets the countdown go on, "restart" reloads "play", "menu" loads
    /// "welcome" (both after offering an interstitial); "Moregame" opens
    /// the session's game page with the platform's URL opener.
    void runAction(const std::string& buttonName);

    /// The touch-button state of this screen.
    TouchButtons buttons{TouchButtonVariant::Panel};

private:
    void setCaptionShown(std::size_t index, bool shown);
    void openGamePage();
};

}  // namespace orchard::game
