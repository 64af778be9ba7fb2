/*
 * Handles the input of the level map: start() goes straight for the session's current level, and
 * update() runs the touch buttons and then the back key. Both the start and a tapped node go
 * through startLevel(), and the paging buttons go through showPage(), which keeps shownPage_, the
 * marks and the visible page in step. The level map's start step has to run first, since it sets
 * the list and the level used here.
 */
#include "game/levelmap/LevelMapPager.h"

#include <algorithm>
#include <cstddef>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "game/levelmap/LevelMap.h"
#include "game/levelmap/LevelNode.h"
#include "game/session/GameSession.h"
#include "platform/Log.h"

namespace orchard::game {

void LevelMapPager::describe(engine::FieldList<LevelMapPager>& fields) {
    fields.field("BackButton", &LevelMapPager::backButton)
        .field("stick", &LevelMapPager::pageMarks)
        .field("stickrsprite", &LevelMapPager::markSprites)
        .field("Group", &LevelMapPager::pages);
}

void LevelMapPager::start() {
    playCurrentLevel();
    activatePage(shownPage_);
}

void LevelMapPager::update() {
    buttons_.step(*this, *this);
    if (input().backWentDown()) scenes().load("welcome");
}

void LevelMapPager::playCurrentLevel() { startLevel(session(*this).currentLevel); }

void LevelMapPager::startLevel(int level) {
    const auto& list = session(*this).levelMap;
    // A missing list, an empty one and null records all count as an unknown level.
    const bool known =
        list && std::any_of(list->begin(), list->end(),
                            [level](const std::shared_ptr<LevelRecord>& map) { return map && map->level == level; });
    if (!known) {
        platform::logWarning("no level " + std::to_string(level) + " in the level list; staying on the map");
        return;
    }
    scenes().load("play");
    session(*this).play.level = level;
    session(*this).play.levels = list;
}

void LevelMapPager::activatePage(int page) {
    // All pages go off first, so an out-of-range page leaves none on show.
    for (const engine::ObjectHandle& each : pages)
        if (engine::GameObject* object = each.get()) object->setActive(false);
    if (page < 0 || page >= static_cast<int>(pages.size())) return;
    if (engine::GameObject* shown = pages[static_cast<std::size_t>(page)].get()) shown->setActive(true);
}

void LevelMapPager::markPage(int page) {
    for (const auto& mark : pageMarks)
        if (engine::SpriteRenderer* renderer = mark.get()) renderer->sprite = markSprites[0];
    // The marks are a list of any length, so a page may have none; all marks then show the plain
    // picture.
    if (page < 0 || page >= static_cast<int>(pageMarks.size())) return;
    if (engine::SpriteRenderer* renderer = pageMarks[static_cast<std::size_t>(page)].get())
        renderer->sprite = markSprites[1];
}

void LevelMapPager::showPressed(const std::string& buttonName) {
    if (buttonName != "back") return;
    if (engine::GameObject* pressed = backButton[1].get()) pressed->setActive(true);
}

void LevelMapPager::hidePressed() {
    if (engine::GameObject* pressed = backButton[1].get()) pressed->setActive(false);
}

void LevelMapPager::released(engine::GameObject& button) { runAction(button); }

void LevelMapPager::runAction(engine::GameObject& button) {
    const std::string& name = button.name();
    // Node names end in the level number, so they are matched by a part of the name; the level
    // itself comes from LevelNode.
    if (name.find("xing") != std::string::npos) {
        const LevelNode* info = button.getComponent<LevelNode>();
        if (info != nullptr && !info->locked) startLevel(info->level);
    }
    const int pageCount = static_cast<int>(pages.size());
    // Wraps at both ends: with six pages, next from 5 gives 6, which is past 5 and so becomes 0,
    // and going back from 0 gives -1 and so 5.
    if (name == "ButtonNext") showPage(shownPage_ + 1 > pageCount - 1 ? 0 : shownPage_ + 1);
    if (name == "ButtonReview") showPage(shownPage_ - 1 < 0 ? pageCount - 1 : shownPage_ - 1);
    if (name == "back") scenes().load("welcome");
}

void LevelMapPager::showPage(int page) {
    shownPage_ = page;
    markPage(shownPage_);
    activatePage(shownPage_);
}

}  // namespace orchard::game
