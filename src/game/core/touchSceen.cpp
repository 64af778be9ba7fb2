#include "game/core/touchSceen.h"

#include <optional>
#include <string_view>
#include <vector>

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
#include "game/model/Chain.h"
#include "game/session/GameSession.h"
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
    if (GameOver::timeIsUp(session(*this).play)) {
        dropChain();
        return;
    }
    const engine::Input& pointer = input();
    if (pointer.pointerWentDown() && session(*this).play.cdstart) {
        ObjStart.reset();
        typeF = -1;
        isHold = true;
        ms = false;
        start = false;
        checkPause(pointer.pointerPosition());
    }
    if (pointer.pointerWentUp() && session(*this).play.cdstart) isHold = false;

    if (isHold)
        checkTouch(pointer.pointerPosition());
    else
        resolveChain();

    handleBackKey();
}

void touchSceen::resolveChain() {
    GameSession& game = session(*this);
    GlobalValues::DestroyLines(game.play);
    Scores::ScoreBonusSpawn(game, bonusScoreEffect, static_cast<int>(game.play.FruitSelect.size()), soundeff);
    GlobalValues::DestroyFruit(game, soundeff[2]);
    game.play.FruitSelect.clear();
}

void touchSceen::dropChain() {
    isHold = false;
    PlayState& play = session(*this).play;
    GlobalValues::DestroyLines(play);
    for (const engine::ObjectHandle& member : play.FruitSelect)
        if (Fruit* piece = Fruit::of(member)) piece->isSelected = false;
    play.FruitSelect.clear();
}

void touchSceen::handleBackKey() {
    PlayState& play = session(*this).play;
    if (!input().backWentDown() || play.isGameoverUI || play.isWinUI) return;
    engine::GameObject* pauseScreen = PauseUI.get();
    if (pauseScreen == nullptr) return;
    const bool open = !play.isPause;
    pauseScreen->setActive(open);
    play.isPause = open;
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
    session(*this).play.isPause = true;
}

void touchSceen::checkTouch(engine::Vec2 pos) {
    engine::GameObject* hit = hitTest(pos);
    if (hit == nullptr || !isPiece(*hit)) return;
    Fruit* hitPiece = hit->getComponent<Fruit>();
    if (hitPiece == nullptr) return;
    std::vector<engine::ObjectHandle>& chain = session(*this).play.FruitSelect;
    const engine::ObjectHandle touched = hit->handle();
    const auto where = [](const engine::ObjectHandle& handle) -> std::optional<model::GridPos> {
        const Fruit* piece = Fruit::of(handle);
        return piece != nullptr ? std::optional(piece->cell()) : std::nullopt;
    };

    if (!start) {
        typeF = hitPiece->type;
        chain.push_back(touched);
        hitPiece->isSelected = true;
        start = true;
        ObjStart = touched;
    }

    if (!ms && session(*this).sound) {
        if (auto* dragSound = gameObject().getComponent<engine::AudioSource>()) dragSound->play();
        ms = true;
    }

    const model::ChainView<engine::ObjectHandle> view{chain, ObjStart, typeF};
    switch (model::decideTouch(view, touched, hitPiece->type, where)) {
    case model::TouchKind::Opened:
    case model::TouchKind::Stay:
        return;
    case model::TouchKind::Broken:
        isHold = false;
        return;
    case model::TouchKind::Extend:
        ms = false;
        ObjStart = chain.back();
        if (!LineSpawn(*ObjStart.get(), *hit)) return;
        hitPiece->isSelected = true;
        chain.push_back(touched);
        break;
    case model::TouchKind::StepBack: {
        ms = false;
        std::vector<engine::ObjectHandle>& segments = session(*this).play.Lines;
        if (!segments.empty()) {
            if (engine::GameObject* segment = segments.back().get()) world().destroy(*segment);
            segments.pop_back();
        }
        if (Fruit* lastPiece = Fruit::of(chain.back())) lastPiece->isSelected = false;
        chain.pop_back();
        break;
    }
    case model::TouchKind::MoveReference:
        ms = false;
        break;
    }
    ObjStart = touched;
}

bool touchSceen::LineSpawn(const engine::GameObject& obj1, const engine::GameObject& obj2) {
    const engine::GameObject* segmentTemplate = lines.get();
    if (segmentTemplate == nullptr) return false;
    const engine::Vec3 p1 = obj1.worldPosition();
    const engine::Vec3 p2 = obj2.worldPosition();
    const engine::Vec3 middle{(p1.x + p2.x) * 0.5f, (p1.y + p2.y) * 0.5f, 0.005f};
    engine::GameObject& segment = world().instantiate(*segmentTemplate, middle, rotationz(obj1, obj2));
    session(*this).play.Lines.push_back(segment.handle());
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
