/*
 * Runs the pause panel's buttons through the touch-button machine, which reports names back:
 * showPressed and hidePressed change looks, runAction does the work on release. The session
 * supplies the sound flag, the game page's address and the flow that Resume sets going again. An
 * empty address means the page's button does nothing and its caption stays off, which start() sets
 * up and hidePressed and runAction respect.
 */
#include "game/screens/PauseMenu.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Toast.h"
#include "game/looks/Shown.h"
#include "game/screens/FullScreenAd.h"
#include "game/screens/SoundSwitch.h"
#include "game/session/GameSession.h"
#include "platform/Log.h"
#include "platform/UrlOpener.h"

namespace orchard::game {

void PauseMenu::describe(engine::FieldList<PauseMenu>& fields) {
    fields.field("pausebr", &PauseMenu::pausePanel)
        .field("soundButton", &PauseMenu::soundButton)
        .field("menuButton", &PauseMenu::menuButton)
        .field("resumeButton", &PauseMenu::resumeButton)
        .field("MoreButton", &PauseMenu::moreButton)
        .field("textPauseRender", &PauseMenu::captions);
}

namespace {

/// The captions over "resume", "Moregame" and "menu".
constexpr std::size_t kResumeCaption = 0;
constexpr std::size_t kMoreCaption = 2;
constexpr std::size_t kMenuCaption = 4;

}  // namespace

void PauseMenu::start() {
    setShown(soundButton[session(*this).sound ? 0 : 2], true);
    if (session(*this).gamePage.empty()) {
        setShown(moreButton[0], false);
        setCaptionShown(kMoreCaption, false);
    }
}

void PauseMenu::update() { buttons.step(*this, *this); }

void PauseMenu::showPressed(const std::string& buttonName) {
    if (buttonName == "sound") {
        setShown(soundButton[1], true);
    } else if (buttonName == "soundoff") {
        setShown(soundButton[3], true);
    } else if (buttonName == "menu") {
        setShown(menuButton[1], true);
        setCaptionShown(kMenuCaption, false);
    } else if (buttonName == "resume") {
        setShown(resumeButton[1], true);
        setCaptionShown(kResumeCaption, false);
    } else if (buttonName == "Moregame") {
        setShown(moreButton[1], true);
        setCaptionShown(kMoreCaption, false);
    } else if (buttonName == "restart") {
        // Restart borrows the pressed look of "resume" but, unlike that branch, leaves the caption
        // showing.
        setShown(resumeButton[1], true);
    }
}

void PauseMenu::hidePressed() {
    setShown(soundButton[1], false);
    setShown(soundButton[3], false);
    setShown(menuButton[1], false);
    setShown(resumeButton[1], false);
    setShown(moreButton[1], false);
    setCaptionShown(kResumeCaption, true);
    // The machine calls this method in every frame without a held finger, so without this test the
    // caption that start() hid would be back by the next idle frame.
    if (!session(*this).gamePage.empty()) setCaptionShown(kMoreCaption, true);
    setCaptionShown(kMenuCaption, true);
}

void PauseMenu::runAction(const std::string& buttonName) {
    if (buttonName == "sound") {
        // Elements 0 and 2 trade places, so the next tap lands on the object named for the
        // opposite switch; the pressed look goes off in hidePressed.
        setShown(soundButton[2], true);
        setShown(soundButton[0], false);
        switchSound(*this, false);
    } else if (buttonName == "soundoff") {
        setShown(soundButton[0], true);
        setShown(soundButton[2], false);
        switchSound(*this, true);
    } else if (buttonName == "menu") {
        showFullScreenAd(engine());
        scenes().load("welcome");
    } else if (buttonName == "resume") {
        setShown(pausePanel, false);
        // Hiding the panel is not enough: the flow has to get Resume before the countdown goes on.
        session(*this).play.flow.apply(model::FlowEvent::Resume);
    } else if (buttonName == "restart") {
        showFullScreenAd(engine());
        scenes().load("play");
    } else if (buttonName == "Moregame" && !session(*this).gamePage.empty()) {
        openGamePage();
    }
}

void PauseMenu::openGamePage() {
    if (platform::urlOpener()(session(*this).gamePage)) return;
    platform::logLine("the game's page could not be opened: no URL opener started");
    engine::ui::showToast(engine(), "The game's page cannot be opened");
}

void PauseMenu::setCaptionShown(std::size_t index, bool shown) {
    // Callers pass 0, 2 or 4, all inside the five captions; a handle without a renderer is passed
    // over.
    if (engine::SpriteRenderer* caption = captions[index].get()) caption->setEnabled(shown);
}

}  // namespace orchard::game
