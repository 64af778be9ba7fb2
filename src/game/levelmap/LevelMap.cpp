/*
 * Builds the level map when the scene starts. start() writes the default level list if no file is
 * there, reads the list into the session, computes the node positions and picks the current level;
 * then each record goes through placeNode() to addNode(), which copies the template, dresses the
 * copy and puts it on its page. The positions must be ready before the first node is placed, and
 * the session's list is what the level select reads afterwards.
 */
#include "game/levelmap/LevelMap.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Toast.h"
#include "engine/World.h"
#include "game/levelmap/LevelMapPager.h"
#include "game/levelmap/LevelNode.h"
#include "game/levels/DefaultLevels.h"
#include "game/levels/LevelFilePath.h"
#include "game/levels/LevelListRead.h"
#include "game/model/Progress.h"
#include "game/session/GameSession.h"
#include "platform/Log.h"

namespace orchard::game {

void LevelMap::describe(engine::FieldList<LevelMap>& fields) {
    fields.field("parent", &LevelMap::pages)
        .field("ObjMap", &LevelMap::nodeTemplate)
        .field("MapStar", &LevelMap::nodePictures)
        .field("Number", &LevelMap::digitPictures);
}

void LevelMap::start() {
    const std::filesystem::path& folder = engine().dataFolder();
    platform::logLine(folder.string());
    const std::string path = levelFilePath(folder);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) writeDefaultList();

    // An unexpected failure while reading then leaves an empty list, which the
    // select will not start, rather than the list of an earlier visit.
    session(*this).levelMap = std::make_shared<LevelList>();
    LevelListRead read = readLevelList(path);
    session(*this).levelMap = std::make_shared<LevelList>(std::move(read.levels));
    if (!read.notice.empty()) engine::ui::showToast(engine(), read.notice);

    // Filled page by page and row by row, so that a level finds its place at entry level - 1:
    // level 22 is entry 21, the second column (x -1.68) of the second row (y -1.04) on page 1.
    nodePositions_.clear();
    for (int page = 0; page < kPages; ++page)
        for (int row = 0; row < 4; ++row)
            for (const float x : columnX_) nodePositions_.push_back({x, rowStep_ * static_cast<float>(row), 0.0f});

    session(*this).currentLevel = model::highestUnlocked(*session(*this).levelMap, kPages * kNodesPerPage);
    for (const std::shared_ptr<LevelRecord>& record : *session(*this).levelMap) placeNode(*record);
}

void LevelMap::placeNode(const LevelRecord& record) {
    // The range check protects both the page index below and the position index in addNode().
    // Level 16 still gives page 0, level 17 gives page 1.
    if (record.level < 1 || record.level > kPages * kNodesPerPage) return;
    engine::GameObject* page = pages[static_cast<std::size_t>((record.level - 1) / kNodesPerPage)].get();
    if (page == nullptr) return;
    addNode(record, *page);
}

void LevelMap::addNode(const LevelRecord& record, engine::GameObject& page) {
    const engine::GameObject* original = nodeTemplate.get();
    if (original == nullptr) return;
    engine::GameObject& node = world().instantiate(*original);
    showNodeState(record, node);
    showNodeNumber(record, node);
    node.setParent(&page, false);
    // Set after the parent, because the position is relative to the page.
    node.setLocalPosition(nodePositions_[static_cast<std::size_t>(record.level - 1)]);
    // The number is appended, so the template's "xing" stays in the name, by which the level
    // select knows a node.
    node.setName(node.name() + std::to_string(record.level));
    if (auto* info = node.getComponent<LevelNode>()) {
        info->level = record.level;
        info->locked = record.locked;
    }
    if (!record.locked) platform::logLine(std::to_string(record.level));
}

void LevelMap::showNodeState(const LevelRecord& record, engine::GameObject& node) const {
    auto* picture = node.getComponent<engine::SpriteRenderer>();
    if (picture == nullptr) return;
    if (record.locked) {
        picture->sprite = nodePictures[0];
    } else if (record.stars >= 0 && record.stars <= 3) {
        // Entry 0 is the locked picture, so 2 stars take entry 3; a count outside 0 to 3 keeps the
        // template's picture.
        picture->sprite = nodePictures[static_cast<std::size_t>(record.stars + 1)];
    }
}

void LevelMap::showNodeNumber(const LevelRecord& record, engine::GameObject& node) const {
    engine::GameObject* number = node.child(0);
    if (number == nullptr) return;
    if (record.locked) {
        number->setActive(false);
        return;
    }
    auto* units = number->getComponent<engine::SpriteRenderer>();
    engine::GameObject* tens = number->child(0);
    if (units == nullptr || tens == nullptr) return;
    if (record.level >= 1 && record.level <= 9) {
        tens->setActive(false);
        units->sprite = digitPictures[static_cast<std::size_t>(record.level)];
    } else if (record.level >= 10 && record.level <= 99) {
        // Level 42 puts 4 on the tens child and 2 on the number itself. The tens child is not
        // switched on here, so it keeps the active state it has in the template.
        const engine::Vec3 at = number->localPosition();
        number->setLocalPosition({0.08f, at.y, at.z});
        if (auto* tensDigit = tens->getComponent<engine::SpriteRenderer>())
            tensDigit->sprite = digitPictures[static_cast<std::size_t>(record.level / 10)];
        units->sprite = digitPictures[static_cast<std::size_t>(record.level % 10)];
    }
}

void LevelMap::writeDefaultList() const {
    // filesystem_error derives from system_error, so a folder that cannot be made is caught as
    // well.
    try {
        writeDefaultLevelFile(engine().dataFolder());
    } catch (const std::system_error& error) {
        platform::logWarning(std::string("default level list not written: ") + error.what());
    }
}

}  // namespace orchard::game
