#include "game/core/touchSceen.h"

#include <cmath>
#include <string_view>

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PhysicsWorld.h"
#include "engine/World.h"
#include "game/board/Fruit.h"
#include "game/core/GameOver.h"
#include "game/core/GlobalValues.h"
#include "game/core/Scores.h"
#include "game/shell/TraverseScreenScript.h"

namespace orchard::game {

namespace {

bool isPiece(const engine::GameObject& object) { return object.name().find("fruit") != std::string_view::npos; }

}  // namespace

void touchSceen::describe(engine::FieldList<touchSceen>& fields) {
    fields.field("lines", &touchSceen::lines)
        .field("bonusScoreEffect", &touchSceen::bonusScoreEffect)
        .field("PauseUI", &touchSceen::PauseUI)
        .field("soundeff", &touchSceen::soundeff);
}

void touchSceen::update() {
    if (GameOver::timeIsUp()) {
        dropChain();
        return;
    }
    const engine::Input& pointer = input();
    if (pointer.pointerWentDown() && GlobalValues::cdstart) {
        ObjStart.reset();
        typeF = -1;
        isHold = true;
        ms = false;
        start = false;
        checkPause(pointer.pointerPosition());
    }
    if (pointer.pointerWentUp() && GlobalValues::cdstart) isHold = false;

    if (isHold)
        checkTouch(pointer.pointerPosition());
    else
        resolveChain();

    handleBackKey();
}

void touchSceen::resolveChain() {
    GlobalValues::DestroyLines();
    Scores::ScoreBonusSpawn(bonusScoreEffect, static_cast<int>(GlobalValues::FruitSelect.size()), soundeff);
    GlobalValues::DestroyFruit(soundeff[2]);
    GlobalValues::FruitSelect.clear();
}

void touchSceen::dropChain() {
    isHold = false;
    GlobalValues::DestroyLines();
    for (const engine::ObjectHandle& member : GlobalValues::FruitSelect)
        if (Fruit* piece = Fruit::of(member)) piece->isSelected = false;
    GlobalValues::FruitSelect.clear();
}

void touchSceen::handleBackKey() {
    if (!input().backWentDown() || GlobalValues::isGameoverUI || GlobalValues::isWinUI) return;
    engine::GameObject* pauseScreen = PauseUI.get();
    if (pauseScreen == nullptr) return;
    const bool open = !GlobalValues::isPause;
    pauseScreen->setActive(open);
    GlobalValues::isPause = open;
}

engine::GameObject* touchSceen::hitTest(engine::Vec2 pos) const {
    return physics().overlapPoint(camera().screenToWorld(pos));
}

void touchSceen::checkPause(engine::Vec2 pos) {
    engine::GameObject* hit = hitTest(pos);
    if (hit == nullptr || hit->name() != "pause") return;
    engine::GameObject* pauseScreen = PauseUI.get();
    if (pauseScreen == nullptr) return;
    pauseScreen->setActive(true);
    GlobalValues::isPause = true;
}

void touchSceen::checkTouch(engine::Vec2 pos) {
    engine::GameObject* hit = hitTest(pos);
    if (hit == nullptr || !isPiece(*hit)) return;
    Fruit* hitPiece = hit->getComponent<Fruit>();
    if (hitPiece == nullptr) return;
    std::vector<engine::ObjectHandle>& chain = GlobalValues::FruitSelect;

    if (!start) {
        typeF = hitPiece->type;
        chain.push_back(hit->handle());
        hitPiece->isSelected = true;
        start = true;
        ObjStart = hit->handle();
    }

    if (!ms && TraverseScreenScript::isMusic) {
        if (auto* dragSound = gameObject().getComponent<engine::AudioSource>()) dragSound->play();
        ms = true;
    }

    if (hit->handle() == ObjStart) return;

    if (hitPiece->type == typeF && distanceCheck(ObjStart, *hit)) {
        ms = false;
        if (GlobalValues::CheckFruitSelect(*hit)) {
            if (!chain.empty() && !(ObjStart == chain.back())) ObjStart = chain.back();
            if (distanceCheck(ObjStart, *hit)) {
                if (!LineSpawn(*ObjStart.get(), *hit)) return;
                hitPiece->isSelected = true;
                chain.push_back(hit->handle());
            } else {
                isHold = false;
            }
        } else if (chain.size() > 1 && chain[chain.size() - 2] == hit->handle()) {
            std::vector<engine::ObjectHandle>& segments = GlobalValues::Lines;
            if (!segments.empty()) {
                if (engine::GameObject* segment = segments.back().get()) world().destroy(*segment);
                segments.pop_back();
            }
            if (engine::GameObject* last = chain.back().get())
                if (Fruit* lastPiece = last->getComponent<Fruit>()) lastPiece->isSelected = false;
            chain.pop_back();
        }
        ObjStart = hit->handle();
        return;
    }

    if (!distanceCheck(ObjStart, *hit)) isHold = false;
}

bool touchSceen::distanceCheck(const engine::ObjectHandle& obj, const engine::GameObject& selected) {
    const engine::GameObject* object = obj.get();
    if (object == nullptr) return false;
    const Fruit* a = object->getComponent<Fruit>();
    const Fruit* b = selected.getComponent<Fruit>();
    if (a == nullptr || b == nullptr) return false;
    return std::fabs(a->positionMap.x - b->positionMap.x) <= 1.0f &&
           std::fabs(a->positionMap.y - b->positionMap.y) <= 1.0f;
}

bool touchSceen::LineSpawn(const engine::GameObject& obj1, const engine::GameObject& obj2) {
    const engine::GameObject* segmentTemplate = lines.get();
    if (segmentTemplate == nullptr) return false;
    const engine::Vec3 p1 = obj1.worldPosition();
    const engine::Vec3 p2 = obj2.worldPosition();
    const engine::Vec3 middle{(p1.x + p2.x) * 0.5f, (p1.y + p2.y) * 0.5f, 0.005f};
    engine::GameObject& segment = world().instantiate(*segmentTemplate, middle, rotationz(obj1, obj2));
    GlobalValues::Lines.push_back(segment.handle());
    return true;
}

float touchSceen::rotationz(const engine::GameObject& obj, const engine::GameObject& selected) {
    const Fruit* a = obj.getComponent<Fruit>();
    const Fruit* b = selected.getComponent<Fruit>();
    if (a == nullptr || b == nullptr) return 0.0f;
    const engine::Vec2 p1 = a->positionMap;
    const engine::Vec2 p2 = b->positionMap;
    if (p1.x == p2.x) return 0.0f;
    if (p1.y == p2.y) return 90.0f;
    if ((p1.x - p2.x) * (p1.y - p2.y) < 0.0f) return 45.0f;
    return -45.0f;
}

}  // namespace orchard::game
