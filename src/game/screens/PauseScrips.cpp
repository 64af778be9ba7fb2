/*
 * Handles the buttons of the pause screen: holdeffect shows a button as pressed, unSelect undoes
 * that for all buttons, and addAction carries out the action. State shared with the rest of the
 * game lives in the session: the sound flag, the page address and isPause. When the page address
 * is empty, "Moregame" stays hidden and has no action.
 */
#include "game/screens/PauseScrips.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Toast.h"
#include "game/core/GlobalValues.h"
#include "game/screens/ButtonLooks.h"
#include "game/screens/FullScreenAd.h"
#include "game/screens/SoundSwitch.h"
#include "game/session/GameSession.h"
#include "platform/Log.h"
#include "platform/UrlOpener.h"

namespace orchard::game {

void PauseScrips::describe(engine::FieldList<PauseScrips>& fields) {
    fields.field("pausebr", &PauseScrips::pausebr)
        .field("soundButton", &PauseScrips::soundButton)
        .field("menuButton", &PauseScrips::menuButton)
        .field("resumeButton", &PauseScrips::resumeButton)
        .field("MoreButton", &PauseScrips::MoreButton)
        .field("textPauseRender", &PauseScrips::textPauseRender);
}

namespace {

/// The caption over "Moregame".
constexpr std::size_t kMoreCaption = 2;

}  // namespace

void PauseScrips::start() {
    // Element 0 is the switch shown while sound is on and element 2 the one shown while it is off;
    // 1 and 3 are their pressed looks.
    setShown(soundButton[session(*this).sound ? 0 : 2], true);
    // Button and caption are hidden separately, since the caption is a renderer of its own in
    // textPauseRender.
    if (session(*this).gamePage.empty()) {
        setShown(MoreButton[0], false);
        setCaptionShown(kMoreCaption, false);
    }
}

void PauseScrips::update() { buttons.step(*this, *this); }

void PauseScrips::holdeffect(const std::string& nameobj) {
    if (nameobj == "sound") {
        setShown(soundButton[1], true);
    } else if (nameobj == "soundoff") {
        setShown(soundButton[3], true);
    } else if (nameobj == "menu") {
        setShown(menuButton[1], true);
        // Caption 4 belongs to "menu" and caption 0 to "resume"; the same numbers are used in
        // unSelect, so a change here must be made there too.
        setCaptionShown(4, false);
    } else if (nameobj == "resume") {
        setShown(resumeButton[1], true);
        setCaptionShown(0, false);
    } else if (nameobj == "Moregame") {
        setShown(MoreButton[1], true);
        setCaptionShown(kMoreCaption, false);
    } else if (nameobj == "restart") {
        // Pressing "restart" lights the look of "resume" and leaves all captions as they are.
        setShown(resumeButton[1], true);
    }
}

// Resets every button whichever was held, so no record of the pressed one is needed.
void PauseScrips::unSelect() {
    setShown(soundButton[1], false);
    setShown(soundButton[3], false);
    setShown(menuButton[1], false);
    setShown(resumeButton[1], false);
    setShown(MoreButton[1], false);
    setCaptionShown(0, true);
    // The caption over "Moregame" may return only when there is a page to open, or it would undo
    // what start did.
    if (!session(*this).gamePage.empty()) setCaptionShown(kMoreCaption, true);
    setCaptionShown(4, true);
}

void PauseScrips::addAction(const std::string& nameobj) {
    if (nameobj == "sound") {
        // The new switch is shown and the old one hidden before the setting itself changes;
        // switchSound then updates the audio source, the session flag and the stored value
        // together.
        setShown(soundButton[2], true);
        setShown(soundButton[0], false);
        switchSound(*this, false);
    } else if (nameobj == "soundoff") {
        setShown(soundButton[0], true);
        setShown(soundButton[2], false);
        switchSound(*this, true);
    } else if (nameobj == "menu") {
        // Comes before the load, so the advertisement is requested while this scene is still the
        // one asking.
        ShowFullScreenAd(engine());
        scenes().load("welcome");
    } else if (nameobj == "resume") {
        setShown(pausebr, false);
        // The panel's visibility and the pause flag are separate states, and both must change:
        // clearing only the flag would leave the panel covering a running game.
        session(*this).play.isPause = false;
    } else if (nameobj == "restart") {
        ShowFullScreenAd(engine());
        scenes().load("play");
    } else if (nameobj == "Moregame" && !session(*this).gamePage.empty()) {
        // An empty address falls through every branch, so a stray "Moregame" does nothing.
        openGamePage();
    }
}

// Tries the platform's opener once, with no retry; a failure changes no state, and the pause
// screen stays as it was.
void PauseScrips::openGamePage() {
    if (platform::urlOpener()(session(*this).gamePage)) return;
    platform::logLine("the game's page could not be opened: no URL opener started");
    engine::ui::showToast(engine(), "The game's page cannot be opened");
}

void PauseScrips::setCaptionShown(std::size_t index, bool shown) {
    // An empty handle is skipped, so a scene without some captions still works; index must stay
    // within textPauseRender.
    if (engine::SpriteRenderer* caption = textPauseRender[index].get()) caption->setEnabled(shown);
}

}  // namespace orchard::game
