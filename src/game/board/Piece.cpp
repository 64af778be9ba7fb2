#include "game/board/Piece.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/Contact.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/ui/KeyframeAnimation.h"
#include "engine/World.h"
#include "game/board/Spawner.h"
#include "game/core/GlobalValues.h"
#include "game/core/Scores.h"
#include "game/core/TimedCopy.h"
#include "game/model/Powers.h"
#include "game/screens/ButtonLooks.h"
#include "game/session/GameSession.h"
#include "game/shell/TraverseScreenScript.h"

namespace orchard::game {

namespace {

constexpr float kLeaveGridAfter = 0.1f;
constexpr float kThawEffectLifetime = 0.5f;
constexpr float kEffectDepth = 0.003f;
constexpr float kEffectScale = 1.23f;
constexpr int kThawEntry = 6;

}  // namespace

void Piece::describe(engine::FieldList<Piece>& fields) {
    fields.field("fruitID", &Piece::fruitID)
        .field("positionMap", &Piece::positionMap)
        .field("type", &Piece::type)
        .field("FruitPower", &Piece::FruitPower)
        .field("FruitPowerEffect", &Piece::FruitPowerEffect)
        .field("ScoreEffects", &Piece::ScoreEffects)
        .field("soundeff", &Piece::soundeff)
        .field("speed", &Piece::speed)
        .field("isSelected", &Piece::isSelected)
        .field("isDestroy", &Piece::isDestroy)
        .field("UnFreeze", &Piece::UnFreeze)
        .field("Score", &Piece::Score)
        .field("spawn", &Piece::spawn)
        .field("des", &Piece::des)
        .field("cd", &Piece::cd)
        .field("d", &Piece::d)
        .field("InviRenderer", &Piece::InviRenderer)
        .field("index_", &Piece::index_);
}

Piece* Piece::of(const engine::ObjectHandle& piece) {
    engine::GameObject* object = piece.get();
    return object != nullptr ? object->getComponent<Piece>() : nullptr;
}

model::GridPos Piece::cell() const {
    return {static_cast<int>(std::lround(positionMap.x)), static_cast<int>(std::lround(positionMap.y))};
}

void Piece::start() {
    if (FruitPower == -1) setShown(FruitPowerEffect[0], true);
    isSelected = false;
    isDestroy = false;
}

void Piece::update() {
    const auto& board = session(*this).play.FruitMap;
    const engine::ObjectHandle own = gameObject().handle();
    // The list changes only when pieces come and go, so the last index is
    // looked at first.
    const bool stillThere = index_ >= 0 && static_cast<std::size_t>(index_) < board.size() &&
                            board[static_cast<std::size_t>(index_)] == own;
    if (!stillThere) {
        const auto listed = std::find(board.begin(), board.end(), own);
        index_ = listed != board.end() ? static_cast<int>(listed - board.begin()) : -1;
    }

    // Components stay with their object for its whole life, so the body,
    // once found, is kept.
    if (body_ == nullptr) body_ = gameObject().getComponent<engine::Rigidbody2D>();
    if (body_ != nullptr) speed = body_->velocity().y;

    // The look follows selection and power; it is put on again only when one
    // of them has changed since it was last put on.
    if (!InviRenderer && (!lookApplied_ || lookSelected_ != isSelected || lookPower_ != FruitPower)) {
        if (isSelected)
            Selected();
        else
            UnSelected();
        lookApplied_ = true;
        lookSelected_ = isSelected;
        lookPower_ = FruitPower;
    }
    AddEffect(FruitPower);
    if (!isDestroy) return;

    if (!des) {
        if (FruitPower == 3)
            Power3();
        else if (FruitPower == 2)
            Power2();
        else if (FruitPower == 1)
            Power1();
        DestroiFruit();
        des = true;
    }
    cd += time().deltaTime();
    rePosmap();
}

void Piece::Selected() {
    if (auto* sprite = gameObject().getComponent<engine::SpriteRenderer>()) sprite->setEnabled(false);
    if (FruitPower != -1) {
        setShown(FruitPowerEffect[1], true);
    } else {
        setShown(FruitPowerEffect[2], true);
        setShown(FruitPowerEffect[0], false);
    }
}

void Piece::UnSelected() {
    if (FruitPower == -1) setShown(FruitPowerEffect[0], true);
    if (auto* sprite = gameObject().getComponent<engine::SpriteRenderer>()) sprite->setEnabled(true);
    setShown(FruitPowerEffect[1], false);
    setShown(FruitPowerEffect[2], false);
}

void Piece::DestroiFruit() {
    if (des) return;
    world().destroy(gameObject(), kClearedPieceLifetime);
    InviRenderer = true;
    // The effect is looks only: a missing effect template must not cost the
    // player the points, so scoring goes on whatever the effect found.
    Scores::ScoreEffectSpawn(Score, gameObject(), ScoreEffects, ScoreEffects[3]);
    session(*this).play.Score += Score;
    addsoundeffect(soundeff);
    if (session(*this).play.Score < 0) session(*this).play.Score = 0;
}

void Piece::rePosmap() {
    if (cd < kLeaveGridAfter || d) return;
    d = true;
    session(*this).refills.push(cell());

    const float ownHeight = gameObject().worldPosition().y;
    auto& board = session(*this).play.FruitMap;
    for (const engine::ObjectHandle& handle : board) {
        Piece* piece = of(handle);
        if (piece == nullptr || piece->positionMap.x != positionMap.x || piece->isDestroy) continue;
        if (piece->gameObject().worldPosition().y >= ownHeight) piece->positionMap.y -= 1.0f;
    }
    std::erase(board, gameObject().handle());
}

void Piece::AddEffect(int power) {
    // A missing effect template only costs the look: the flags are settled
    // either way, so the piece can still be cleared and is not retried forever.
    if (power >= 1 && !spawn) {
        EffectSpawn(gameObject(), FruitPower);
        spawn = true;
    }
    if (UnFreeze) {
        // The thawed piece loses its ice even when it was never drawn selected
        // (selected and released before its own frame step saw it).
        setShown(FruitPowerEffect[0], false);
        EffectSpawn(gameObject(), -1);
        UnFreeze = false;
    }
}

void Piece::EffectSpawn(engine::GameObject& obj, int power) {
    const int entry = power == -1 ? kThawEntry : power + 2;
    if (entry < 0 || entry >= static_cast<int>(FruitPowerEffect.size())) return;
    const engine::GameObject* effect = FruitPowerEffect[static_cast<std::size_t>(entry)].get();
    if (effect == nullptr) return;

    const engine::Vec3 at = obj.worldPosition();
    engine::GameObject& copy = world().instantiate(*effect, {at.x, at.y, kEffectDepth}, effect->worldRotation());
    copy.setParent(&obj, true);
    copy.setLocalScale({kEffectScale, kEffectScale, 1.0f});
    copy.setActive(true);
    // The templates keep their animation switched off, so that only a copy
    // on a piece plays it; it starts from the scale set above.
    if (auto* animation = copy.getComponent<engine::ui::KeyframeAnimation>()) animation->setEnabled(true);
    if (power == -1) world().destroy(copy, kThawEffectLifetime);
}

void Piece::addsoundeffect(const std::array<engine::ObjectHandle, 3>& sound) {
    if (!session(*this).sound) return;
    if (FruitPower < 1 || FruitPower > static_cast<int>(sound.size())) return;
    spawnTimedCopy(sound[static_cast<std::size_t>(FruitPower - 1)], kSoundLifetime);
}

void Piece::firePower(int power, model::LineAxis axis) {
    const model::GridPos source = cell();
    // The line power leaves pieces already being cleared alone; the others
    // mark them again, which changes nothing.
    const bool skipCleared = power == 2;
    for (const engine::ObjectHandle& handle : session(*this).play.FruitMap) {
        Piece* piece = of(handle);
        if (piece == nullptr || (skipCleared && piece->isDestroy)) continue;
        if (model::powerClears(power, source, axis, piece->cell(), piece->contents())) piece->isDestroy = true;
    }
}

void Piece::Power1() { firePower(1, model::LineAxis::Column); }

void Piece::Power2() { firePower(2, random().range(0, 2) == 0 ? model::LineAxis::Column : model::LineAxis::Row); }

void Piece::Power3() { firePower(3, model::LineAxis::Column); }

void Piece::onCollisionEnter(const engine::Contact& contact) {
    auto* body = gameObject().getComponent<engine::Rigidbody2D>();
    if (body == nullptr) return;
    const engine::Vec2 push{0.0f, -speed * 60.0f / 3.0f};
    const std::string& other = contact.other().name();
    if (other == "root") body->addForce(push);
    if (other.find("fruit") != std::string::npos) body->addForce(push);
}

}  // namespace orchard::game
