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
#include "game/session/GameSession.h"
#include "platform/Log.h"

namespace orchard::game {

void LevelMap::describe(engine::FieldList<LevelMap>& fields) {
    fields.field("parent", &LevelMap::parent)
        .field("ObjMap", &LevelMap::ObjMap)
        .field("MapStar", &LevelMap::MapStar)
        .field("Number", &LevelMap::Number);
}

void LevelMap::start() {
    const std::filesystem::path& folder = engine().dataFolder();
    platform::logLine(folder.string());
    const std::string path = levelFilePath(folder);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) defaultMap();

    // An unexpected failure while reading then leaves an empty list, which the
    // select will not start, rather than the list of an earlier visit.
    session(*this).levelMap = std::make_shared<LevelList>();
    LevelListRead read = readLevelList(path);
    session(*this).levelMap = std::make_shared<LevelList>(std::move(read.levels));
    if (!read.notice.empty()) engine::ui::showToast(engine(), read.notice);

    pos.clear();
    for (int page = 0; page < kPages; ++page)
        for (int row = 0; row < 4; ++row)
            for (const float x : pox_x) pos.push_back({x, hight * static_cast<float>(row), 0.0f});

    for (const std::shared_ptr<LevelRecord>& map : *session(*this).levelMap) showMap(*map);
}

void LevelMap::showMap(const LevelRecord& map_) {
    if (map_.level < 1 || map_.level > kPages * kNodesPerPage) return;
    engine::GameObject* page = parent[static_cast<std::size_t>((map_.level - 1) / kNodesPerPage)].get();
    if (page == nullptr) return;
    Show(map_, *page);
}

void LevelMap::Show(const LevelRecord& mapt_, engine::GameObject& page) {
    const engine::GameObject* nodeTemplate = ObjMap.get();
    if (nodeTemplate == nullptr) return;
    engine::GameObject& node = world().instantiate(*nodeTemplate);
    setStar(mapt_, node);
    setNumber(mapt_, node);
    node.setParent(&page, false);
    node.setLocalPosition(pos[static_cast<std::size_t>(mapt_.level - 1)]);
    node.setName(node.name() + std::to_string(mapt_.level));
    if (auto* info = node.getComponent<LevelNode>()) {
        info->Level = mapt_.level;
        info->Locked = mapt_.locked;
    }
    if (!mapt_.locked) {
        platform::logLine(std::to_string(mapt_.level));
        session(*this).currentLevel = mapt_.level;
    }
}

void LevelMap::setStar(const LevelRecord& m, engine::GameObject& O) const {
    auto* picture = O.getComponent<engine::SpriteRenderer>();
    if (picture == nullptr) return;
    if (m.locked) {
        picture->sprite = MapStar[0];
    } else if (m.stars >= 0 && m.stars <= 3) {
        picture->sprite = MapStar[static_cast<std::size_t>(m.stars + 1)];
    }
}

void LevelMap::setNumber(const LevelRecord& m, engine::GameObject& o) const {
    engine::GameObject* number = o.child(0);
    if (number == nullptr) return;
    if (m.locked) {
        number->setActive(false);
        return;
    }
    auto* units = number->getComponent<engine::SpriteRenderer>();
    engine::GameObject* tens = number->child(0);
    if (units == nullptr || tens == nullptr) return;
    if (m.level >= 1 && m.level <= 9) {
        tens->setActive(false);
        units->sprite = Number[static_cast<std::size_t>(m.level)];
    } else if (m.level >= 10 && m.level <= 99) {
        const engine::Vec3 at = number->localPosition();
        number->setLocalPosition({0.08f, at.y, at.z});
        if (auto* tensDigit = tens->getComponent<engine::SpriteRenderer>())
            tensDigit->sprite = Number[static_cast<std::size_t>(m.level / 10)];
        units->sprite = Number[static_cast<std::size_t>(m.level % 10)];
    }
}

void LevelMap::defaultMap() const {
    try {
        writeDefaultLevelFile(engine().dataFolder());
    } catch (const std::system_error& error) {
        platform::logWarning(std::string("default level list not written: ") + error.what());
    }
}

}  // namespace orchard::game
