/*
 * Turns touches and the back key on the level map into page changes and scene requests. On start
 * it tries to enter the session's current level, then shows a page. From then on each frame steps
 * `buttons_`, which reports to this object through showPressed, hidePressed and released; a
 * release goes to addaction, which chooses by the object's name. Both ways into a level end in
 * startLevel, so its check of the list covers both. `group` holds the shown page between calls and
 * is changed only by showPage.
 */
#include "game/levelmap/selectMapMove.h"

#include <algorithm>
#include <cstddef>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "game/core/GlobalValues.h"
#include "game/levelmap/Data.h"
#include "game/levelmap/MapInf.h"
#include "game/session/GameSession.h"
#include "platform/Log.h"

namespace orchard::game {

void selectMapMove::describe(engine::FieldList<selectMapMove>& fields) {
    fields.field("BackButton", &selectMapMove::BackButton)
        .field("stick", &selectMapMove::stick)
        .field("stickrsprite", &selectMapMove::stickrsprite)
        .field("Group", &selectMapMove::Group);
}

void selectMapMove::start() {
    playLvl();
    // Needed even after playLvl: when the level is not in the list the scene stays up and must
    // have a page on.
    EnableGroup(group);
}

void selectMapMove::update() {
    buttons_.step(*this, *this);
    if (input().backWentDown()) scenes().load("welcome");
}

void selectMapMove::playLvl() { startLevel(session(*this).currentLevel); }

void selectMapMove::startLevel(int level) {
    const auto& list = session(*this).levelMap;
    // A missing list or an empty slot counts as "not found" and is not dereferenced.
    const bool known = list && std::any_of(list->begin(), list->end(), [level](const std::shared_ptr<Map>& map) {
                           return map && map->Level == level;
                       });
    if (!known) {
        platform::logWarning("no level " + std::to_string(level) + " in the level list; staying on the map");
        return;
    }
    scenes().load("play");
    session(*this).play.level = level;
    session(*this).play.Maps = list;
}

void selectMapMove::EnableGroup(int g) {
    // Every page goes off before the range check, so a `g` outside the array leaves none on.
    for (const engine::ObjectHandle& page : Group)
        if (engine::GameObject* object = page.get()) object->setActive(false);
    if (g < 0 || g >= static_cast<int>(Group.size())) return;
    if (engine::GameObject* shown = Group[static_cast<std::size_t>(g)].get()) shown->setActive(true);
}

void selectMapMove::setStick(int g) {
    for (const auto& mark : stick)
        if (engine::SpriteRenderer* renderer = mark.get()) renderer->sprite = stickrsprite[0];
    // The marks are a list of their own length, which can differ from the number of pages.
    if (g < 0 || g >= static_cast<int>(stick.size())) return;
    if (engine::SpriteRenderer* renderer = stick[static_cast<std::size_t>(g)].get()) renderer->sprite = stickrsprite[1];
}

void selectMapMove::showPressed(const std::string& nameobj) {
    if (nameobj != "back") return;
    if (engine::GameObject* pressed = BackButton[1].get()) pressed->setActive(true);
}

void selectMapMove::hidePressed() {
    if (engine::GameObject* pressed = BackButton[1].get()) pressed->setActive(false);
}

void selectMapMove::released(engine::GameObject& obj) { addaction(obj); }

void selectMapMove::addaction(engine::GameObject& obj) {
    const std::string& name = obj.name();
    // Matches the text anywhere in the name, while the buttons below need the whole name. An
    // object without MapInf, or a locked one, starts nothing.
    if (name.find("xing") != std::string::npos) {
        const MapInf* info = obj.getComponent<MapInf>();
        if (info != nullptr && !info->Locked) startLevel(info->Level);
    }
    const int pages = static_cast<int>(Group.size());
    // With six pages, next on page 5 gives 6 > 5 and wraps to 0; back on page 0 gives -1 and wraps
    // to 5.
    if (name == "ButtonNext") showPage(group + 1 > pages - 1 ? 0 : group + 1);
    if (name == "ButtonReview") showPage(group - 1 < 0 ? pages - 1 : group - 1);
    if (name == "back") scenes().load("welcome");
}

void selectMapMove::showPage(int g) {
    group = g;
    setStick(group);
    EnableGroup(group);
}

}  // namespace orchard::game
