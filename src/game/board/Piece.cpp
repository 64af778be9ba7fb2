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
#include "game/board/PiecePoints.h"
#include "game/board/Spawner.h"
#include "game/looks/Shown.h"
#include "game/looks/TimedCopy.h"
#include "game/model/Refill.h"
#include "game/session/GameSession.h"

namespace orchard::game {

namespace {

/// A piece slower than this (world units per second) has come to rest.
constexpr float kRestSpeed = 0.02f;
constexpr float kThawEffectLifetime = 0.5f;
constexpr float kEffectDepth = 0.003f;
constexpr float kEffectScale = 1.23f;
/// Effect templates: the ice overlay, the area power's first (the line's and
/// the cross's follow it) and the thaw effect.
constexpr std::size_t kIceEntry = 0;
constexpr std::size_t kFirstPowerEntry = 3;
constexpr std::size_t kThawEntry = 6;

}  // namespace

void Piece::describe(engine::FieldList<Piece>& fields) {
    fields.field("positionMap", &Piece::gridPosition)
        .field("type", &Piece::kind)
        .field("FruitPowerEffect", &Piece::effects)
        .field("ScoreEffects", &Piece::scoreEffects)
        .field("soundeff", &Piece::powerSounds)
        .field("Score", &Piece::points);
}

Piece* Piece::of(const engine::ObjectHandle& piece) {
    engine::GameObject* object = piece.get();
    return object != nullptr ? object->getComponent<Piece>() : nullptr;
}

bool Piece::atRest() const { return !toClear() && std::fabs(verticalSpeed) <= kRestSpeed; }

void Piece::findSession() const {
    play_ = &session(*this).play;
    levelInPlay_ = &play_->levelInPlay;
}

PlayState& Piece::playState() const {
    if (play_ == nullptr) findSession();
    return *play_;
}

std::optional<model::GridPos> Piece::cellOf(const engine::ObjectHandle& piece) {
    const Piece* found = of(piece);
    return found != nullptr ? std::optional(found->cell()) : std::nullopt;
}

void Piece::start() {
    // The spawner puts its pieces on the board before making them; a piece
    // the scene stands on a cell still empty enters the board here.
    model::LevelInPlay& level = levelInPlay();
    if (id == model::kNoPiece && level.at(startCell()).empty() && model::onGrid(startCell())) {
        id = level.place(startCell(), model::Cell::piece(kind));
        session(*this).play.pieces.push_back(gameObject().handle());
    }
    if (contents().frozen()) setShown(effects[kIceEntry], true);
    isSelected = false;
}

void Piece::update() {
    const auto& board = playState().pieces;
    const engine::ObjectHandle own = gameObject().handle();
    // The list changes only when pieces come and go, so the last index is
    // looked at first.
    const bool stillThere = listIndex >= 0 && static_cast<std::size_t>(listIndex) < board.size() &&
                            board[static_cast<std::size_t>(listIndex)] == own;
    if (!stillThere) {
        const auto listed = std::find(board.begin(), board.end(), own);
        listIndex = listed != board.end() ? static_cast<int>(listed - board.begin()) : -1;
    }

    // Components stay with their object for its whole life, so the body,
    // once found, is kept.
    if (body_ == nullptr) body_ = gameObject().getComponent<engine::Rigidbody2D>();
    if (body_ != nullptr) verticalSpeed = body_->velocity().y;

    // The look follows selection and power; it is put on again only when one
    // of them has changed since it was last put on.
    // Read once, before the look and the effects, which change neither.
    const auto [here, clearing] = onBoard();
    const model::Special special = here.special;
    if (!spriteHidden && (!lookApplied_ || lookSelected_ != isSelected || lookSpecial_ != special)) {
        if (isSelected)
            showSelectedLook();
        else
            showPlainLook();
        lookApplied_ = true;
        lookSelected_ = isSelected;
        lookSpecial_ = special;
    }
    updateEffects(special);
    if (!clearing) return;

    if (!clearStepsRun) {
        firePower();
        startClearing();
        clearStepsRun = true;
    }
    secondsSinceClear += time().deltaTime();
    leaveGrid();
}

void Piece::showSelectedLook() {
    if (auto* sprite = gameObject().getComponent<engine::SpriteRenderer>()) sprite->setEnabled(false);
    if (!contents().frozen()) {
        setShown(effects[1], true);
    } else {
        setShown(effects[2], true);
        setShown(effects[kIceEntry], false);
    }
}

void Piece::showPlainLook() {
    if (contents().frozen()) setShown(effects[kIceEntry], true);
    if (auto* sprite = gameObject().getComponent<engine::SpriteRenderer>()) sprite->setEnabled(true);
    setShown(effects[1], false);
    setShown(effects[2], false);
}

void Piece::startClearing() {
    if (clearStepsRun) return;
    world().destroy(gameObject(), kClearedPieceLifetime);
    spriteHidden = true;
    // The effect is looks only: a missing effect template must not cost the
    // player the points, so scoring goes on whatever the effect found.
    showPiecePoints(points, gameObject(), scoreEffects, scoreEffects[3]);
    levelInPlay().scorePiece(points);
    playPowerSound(powerSounds);
}

void Piece::leaveGrid() {
    if (secondsSinceClear < kLeaveGridAfter || offGrid) return;
    leftAt_ = cell();
    leftFrom_ = standingCell();
    leftWith_ = contents();
    offGrid = true;
    session(*this).refills.push(leftAt_);
    levelInPlay().leave(leftFrom_);
    std::erase(session(*this).play.pieces, gameObject().handle());
}

void Piece::updateEffects(model::Special special) {
    // A missing effect template only costs the look: the flags are settled
    // either way, so the piece can still be cleared and is not retried forever.
    if (model::isPower(special) && !powerEffectShown) {
        attachEffect(gameObject(), kFirstPowerEntry + static_cast<std::size_t>(model::powerIndex(special)));
        powerEffectShown = true;
    }
    if (thawRequested) {
        // The thawed piece loses its ice even when it was never drawn selected
        // (selected and released before its own frame step saw it).
        setShown(effects[kIceEntry], false);
        attachEffect(gameObject(), kThawEntry);
        thawRequested = false;
    }
}

void Piece::attachEffect(engine::GameObject& obj, std::size_t entry) {
    if (entry >= effects.size()) return;
    const engine::GameObject* original = effects[entry].get();
    if (original == nullptr) return;

    const engine::Vec3 at = obj.worldPosition();
    engine::GameObject& copy = world().instantiate(*original, {at.x, at.y, kEffectDepth}, original->worldRotation());
    copy.setParent(&obj, true);
    copy.setLocalScale({kEffectScale, kEffectScale, 1.0f});
    copy.setActive(true);
    // The templates keep their animation switched off, so that only a copy
    // on a piece plays it; it starts from the scale set above.
    if (auto* animation = copy.getComponent<engine::ui::KeyframeAnimation>()) animation->setEnabled(true);
    if (entry == kThawEntry) world().destroy(copy, kThawEffectLifetime);
}

void Piece::playPowerSound(const std::array<engine::ObjectHandle, 3>& sound) {
    if (!session(*this).sound) return;
    const model::Special special = contents().special;
    if (!model::isPower(special)) return;
    spawnTimedCopy(sound[static_cast<std::size_t>(model::powerIndex(special))], kSoundLifetime);
}

void Piece::firePower() {
    const model::Special power = contents().special;
    if (!model::isPower(power)) return;
    levelInPlay().firePower(power, cell(), [this](int n) { return random().range(0, n); });
}

void Piece::onCollisionEnter(const engine::Contact& contact) {
    auto* body = gameObject().getComponent<engine::Rigidbody2D>();
    if (body == nullptr) return;
    const engine::Vec2 push{0.0f, -verticalSpeed * 60.0f / 3.0f};
    const std::string& other = contact.other().name();
    if (other == "root") body->addForce(push);
    if (other.find("fruit") != std::string::npos) body->addForce(push);
}

}  // namespace orchard::game
