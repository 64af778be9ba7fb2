#include "game/screens/PauseScrips.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "game/core/GlobalValues.h"
#include "game/screens/ButtonLooks.h"
#include "game/screens/FullScreenAd.h"
#include "game/screens/SoundSwitch.h"
#include "game/session/GameSession.h"
#include "game/shell/TraverseScreenScript.h"

namespace orchard::game {

void PauseScrips::describe(engine::FieldList<PauseScrips>& fields) {
    fields.field("pausebr", &PauseScrips::pausebr)
        .field("soundButton", &PauseScrips::soundButton)
        .field("menuButton", &PauseScrips::menuButton)
        .field("resumeButton", &PauseScrips::resumeButton)
        .field("MoreButton", &PauseScrips::MoreButton)
        .field("textPauseRender", &PauseScrips::textPauseRender);
}

void PauseScrips::start() { setShown(soundButton[session(*this).sound ? 0 : 2], true); }

void PauseScrips::update() { buttons.step(*this, *this); }

void PauseScrips::holdeffect(const std::string& nameobj) {
    if (nameobj == "sound") {
        setShown(soundButton[1], true);
    } else if (nameobj == "soundoff") {
        setShown(soundButton[3], true);
    } else if (nameobj == "menu") {
        setShown(menuButton[1], true);
        setCaptionShown(4, false);
    } else if (nameobj == "resume") {
        setShown(resumeButton[1], true);
        setCaptionShown(0, false);
    } else if (nameobj == "Moregame") {
        setShown(MoreButton[1], true);
        setCaptionShown(2, false);
    } else if (nameobj == "restart") {
        setShown(resumeButton[1], true);
    }
}

void PauseScrips::unSelect() {
    setShown(soundButton[1], false);
    setShown(soundButton[3], false);
    setShown(menuButton[1], false);
    setShown(resumeButton[1], false);
    setShown(MoreButton[1], false);
    setCaptionShown(0, true);
    setCaptionShown(2, true);
    setCaptionShown(4, true);
}

void PauseScrips::addAction(const std::string& nameobj) {
    if (nameobj == "sound") {
        setShown(soundButton[2], true);
        setShown(soundButton[0], false);
        switchSound(*this, false);
    } else if (nameobj == "soundoff") {
        setShown(soundButton[0], true);
        setShown(soundButton[2], false);
        switchSound(*this, true);
    } else if (nameobj == "menu") {
        ShowFullScreenAd(engine());
        scenes().load("welcome");
    } else if (nameobj == "resume") {
        setShown(pausebr, false);
        session(*this).play.isPause = false;
    } else if (nameobj == "restart") {
        ShowFullScreenAd(engine());
        scenes().load("play");
    }
}

void PauseScrips::setCaptionShown(std::size_t index, bool shown) {
    if (engine::SpriteRenderer* caption = textPauseRender[index].get()) caption->setEnabled(shown);
}

}  // namespace orchard::game
