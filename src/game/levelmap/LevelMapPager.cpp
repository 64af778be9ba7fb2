#include "game/levelmap/LevelMapPager.h"

#include <algorithm>
#include <cstddef>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "game/core/GlobalValues.h"
#include "game/levelmap/LevelMap.h"
#include "game/levelmap/LevelNode.h"
#include "game/session/GameSession.h"
#include "platform/Log.h"

namespace orchard::game {

void LevelMapPager::describe(engine::FieldList<LevelMapPager>& fields) {
    fields.field("BackButton", &LevelMapPager::BackButton)
        .field("stick", &LevelMapPager::stick)
        .field("stickrsprite", &LevelMapPager::stickrsprite)
        .field("Group", &LevelMapPager::Group);
}

void LevelMapPager::start() {
    playLvl();
    EnableGroup(group);
}

void LevelMapPager::update() {
    buttons_.step(*this, *this);
    if (input().backWentDown()) scenes().load("welcome");
}

void LevelMapPager::playLvl() { startLevel(session(*this).currentLevel); }

void LevelMapPager::startLevel(int level) {
    const auto& list = session(*this).levelMap;
    const bool known =
        list && std::any_of(list->begin(), list->end(),
                            [level](const std::shared_ptr<LevelRecord>& map) { return map && map->level == level; });
    if (!known) {
        platform::logWarning("no level " + std::to_string(level) + " in the level list; staying on the map");
        return;
    }
    scenes().load("play");
    session(*this).play.level = level;
    session(*this).play.Maps = list;
}

void LevelMapPager::EnableGroup(int g) {
    for (const engine::ObjectHandle& page : Group)
        if (engine::GameObject* object = page.get()) object->setActive(false);
    if (g < 0 || g >= static_cast<int>(Group.size())) return;
    if (engine::GameObject* shown = Group[static_cast<std::size_t>(g)].get()) shown->setActive(true);
}

void LevelMapPager::setStick(int g) {
    for (const auto& mark : stick)
        if (engine::SpriteRenderer* renderer = mark.get()) renderer->sprite = stickrsprite[0];
    if (g < 0 || g >= static_cast<int>(stick.size())) return;
    if (engine::SpriteRenderer* renderer = stick[static_cast<std::size_t>(g)].get()) renderer->sprite = stickrsprite[1];
}

void LevelMapPager::holdeffect(const std::string& nameobj) {
    if (nameobj != "back") return;
    if (engine::GameObject* pressed = BackButton[1].get()) pressed->setActive(true);
}

void LevelMapPager::unSelect() {
    if (engine::GameObject* pressed = BackButton[1].get()) pressed->setActive(false);
}

void LevelMapPager::released(engine::GameObject& obj) { addaction(obj); }

void LevelMapPager::addaction(engine::GameObject& obj) {
    const std::string& name = obj.name();
    if (name.find("xing") != std::string::npos) {
        const LevelNode* info = obj.getComponent<LevelNode>();
        if (info != nullptr && !info->Locked) startLevel(info->Level);
    }
    const int pages = static_cast<int>(Group.size());
    if (name == "ButtonNext") showPage(group + 1 > pages - 1 ? 0 : group + 1);
    if (name == "ButtonReview") showPage(group - 1 < 0 ? pages - 1 : group - 1);
    if (name == "back") scenes().load("welcome");
}

void LevelMapPager::showPage(int g) {
    group = g;
    setStick(group);
    EnableGroup(group);
}

}  // namespace orchard::game
