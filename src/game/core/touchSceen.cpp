/*
 * Turns the finger's path into a chain of joined pieces and hands the finished chain over for
 * scoring and removal. While time is left, update() replays the frame's pointer samples through
 * followPath() and walk(), whose steps end in checkTouch(), where the chain grows, shrinks or
 * breaks. The chain and its line segments live in the session's play state (FruitSelect and
 * Lines); isHold, start, typeF and ObjStart describe the current drag and are reset by a press
 * before its first step.
 */
#include "game/core/touchSceen.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PhysicsWorld.h"
#include "engine/World.h"
#include "game/board/Piece.h"
#include "game/core/GameOver.h"
#include "game/core/GlobalValues.h"
#include "game/core/Scores.h"
#include "game/model/Chain.h"
#include "game/session/GameSession.h"

namespace orchard::game {

namespace {

/// The longest step of the finger's walk between two samples, world units: well
/// under a piece (0.64 across on the board), so a fast swipe steps on every
/// piece the same path drawn slowly would.
constexpr float kWalkStep = 0.1f;

bool isPiece(const engine::GameObject& object) { return object.name().find("fruit") != std::string_view::npos; }

}  // namespace

void touchSceen::describe(engine::FieldList<touchSceen>& fields) {
    fields.field("lines", &touchSceen::lines)
        .field("bonusScoreEffect", &touchSceen::bonusScoreEffect)
        .field("PauseUI", &touchSceen::PauseUI)
        .field("soundeff", &touchSceen::soundeff);
}

void touchSceen::update() {
    // A chain still open when time runs out is dropped unscored, and the frame's input goes
    // unread.
    if (GameOver::timeIsUp(session(*this).play)) {
        dropChain();
        return;
    }
    const engine::Input& pointer = input();
    soundTakenThisFrame_ = false;
    // True when a step of the walk broke the chain: it is then resolved in the next frame, like
    // one broken by the check below, while a plain release resolves at once. Idle frames call
    // resolveChain() too, with an empty chain.
    const bool endedOnTheWay = followPath(pointer);
    if (isHold)
        checkTouch(pointer.pointerPosition());
    else if (!endedOnTheWay)
        resolveChain();

    handleBackKey();
}

bool touchSceen::followPath(const engine::Input& pointer) {
    using Kind = engine::PointerSample::Kind;
    const std::vector<engine::PointerSample>& samples = pointer.pointerSamples();
    engine::Vec2 from = pointer.pointerPathStart();
    bool endedOnTheWay = false;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const engine::PointerSample& sample = samples[i];
        // The frame's last point is stepped on after the walk, as a resting finger is.
        const bool last = i + 1 == samples.size();
        if (sample.kind == Kind::Down && session(*this).play.cdstart) {
            resolveChain();  // a chain ended earlier in this frame, or a release never reported
            endedOnTheWay = false;
            // A press released within the same frame is a tap: no chain, the pause button only.
            const bool tap = std::any_of(samples.begin() + static_cast<std::ptrdiff_t>(i) + 1, samples.end(),
                                         [](const engine::PointerSample& later) { return later.kind == Kind::Up; });
            // With start off, the next checkTouch() opens a new chain with the piece it meets,
            // which works only because resolveChain() has emptied the list above.
            ObjStart.reset();
            typeF = -1;
            isHold = !tap;
            ms = false;
            start = false;
            checkPause(sample.position);
            if (isHold && !last) checkTouch(sample.position);
        } else if (sample.kind == Kind::Move && isHold) {
            endedOnTheWay = walk(from, sample.position, !last);
        } else if (sample.kind == Kind::Up && isHold) {
            // The release turns isHold off, so update() will not check its end point and the walk
            // has to, even for the last sample. A release at the point already reached adds no
            // step.
            endedOnTheWay = walk(from, sample.position, !(sample.position == from));
            if (session(*this).play.cdstart) isHold = false;
        }
        from = sample.position;
    }
    return endedOnTheWay;
}

// Returns true when the chain broke on the way; the remaining points are then skipped, so a broken
// chain takes in no more pieces.
bool touchSceen::walk(engine::Vec2 from, engine::Vec2 to, bool stepOnEnd) {
    const float length = (camera().screenToWorld(to) - camera().screenToWorld(from)).length();
    // A stretch of 0.35 gives 4 steps: the loop checks the points at 1/4, 2/4 and 3/4, and
    // stepOnEnd decides about the end. A zero length gives 1 step and no point in between.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kWalkStep)));
    for (int k = 1; k < steps && isHold; ++k)
        checkTouch(from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps)));
    if (stepOnEnd && isHold) checkTouch(to);
    return !isHold;
}

void touchSceen::resolveChain() {
    GameSession& game = session(*this);
    GlobalValues::DestroyLines(game.play);
    Scores::ScoreBonusSpawn(game, bonusScoreEffect, static_cast<int>(game.play.FruitSelect.size()), soundeff);
    GlobalValues::DestroyFruit(game, soundeff[2]);
    // Cleared last, because the bonus call above takes the length of the list.
    game.play.FruitSelect.clear();
}

void touchSceen::dropChain() {
    isHold = false;
    PlayState& play = session(*this).play;
    GlobalValues::DestroyLines(play);
    // The pieces stay on the board here, so each has to lose its selected mark; a handle without a
    // piece is skipped.
    for (const engine::ObjectHandle& member : play.FruitSelect)
        if (Piece* piece = Piece::of(member)) piece->isSelected = false;
    play.FruitSelect.clear();
}

// Toggles the pause screen. isPause changes only together with the screen, so without a pause
// object the key does nothing.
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
    Piece* hitPiece = hit->getComponent<Piece>();
    if (hitPiece == nullptr) return;
    std::vector<engine::ObjectHandle>& chain = session(*this).play.FruitSelect;
    const engine::ObjectHandle touched = hit->handle();
    const auto where = [](const engine::ObjectHandle& handle) -> std::optional<model::GridPos> {
        const Piece* piece = Piece::of(handle);
        return piece != nullptr ? std::optional(piece->cell()) : std::nullopt;
    };

    // The first piece sets the chain's kind and joins the list without a segment, before
    // decideTouch() judges it.
    if (!start) {
        typeF = hitPiece->kind;
        chain.push_back(touched);
        hitPiece->isSelected = true;
        start = true;
        ObjStart = touched;
    }

    // Once a frame, at its first step onto a piece: a step accepted later in
    // the frame sounds in the next one, however many points the walk took.
    if (!soundTakenThisFrame_) {
        soundTakenThisFrame_ = true;
        // ms stays on from the sound until the next accepted step, so resting on a piece does not
        // repeat it.
        if (!ms && session(*this).sound) {
            if (auto* dragSound = gameObject().getComponent<engine::AudioSource>()) dragSound->play();
            ms = true;
        }
    }

    const model::ChainView<engine::ObjectHandle> view{chain, ObjStart, typeF};
    switch (model::decideTouch(view, touched, hitPiece->kind, where)) {
    case model::TouchKind::Opened:
    case model::TouchKind::Stay:
        return;
    case model::TouchKind::Broken:
        // The chain stays in the list; a later resolveChain() finishes it.
        isHold = false;
        return;
    case model::TouchKind::Extend:
        ms = false;
        // The segment runs from the chain's last piece, even when ObjStart was elsewhere. It is
        // spawned before the piece is added, so with no line template the chain stays as it was.
        ObjStart = chain.back();
        if (!LineSpawn(*ObjStart.get(), *hit)) return;
        hitPiece->isSelected = true;
        chain.push_back(touched);
        break;
    case model::TouchKind::StepBack: {
        ms = false;
        std::vector<engine::ObjectHandle>& segments = session(*this).play.Lines;
        // The newest segment goes with the last piece: four pieces and three segments become three
        // and two.
        if (!segments.empty()) {
            if (engine::GameObject* segment = segments.back().get()) world().destroy(*segment);
            segments.pop_back();
        }
        if (Piece* lastPiece = Piece::of(chain.back())) lastPiece->isSelected = false;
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

// The angle follows the grid positions, not the world positions. On a diagonal the sign of the
// product decides: (2,3) to (3,2) gives -1 and so 45, (2,3) to (3,4) gives 1 and so -45. Swapping
// the two pieces flips both differences and keeps the angle.
float touchSceen::rotationz(const engine::GameObject& obj, const engine::GameObject& selected) {
    const Piece* a = obj.getComponent<Piece>();
    const Piece* b = selected.getComponent<Piece>();
    if (a == nullptr || b == nullptr) return 0.0f;
    const engine::Vec2 p1 = a->gridPosition;
    const engine::Vec2 p2 = b->gridPosition;
    if (p1.x == p2.x) return 0.0f;
    if (p1.y == p2.y) return 90.0f;
    if ((p1.x - p2.x) * (p1.y - p2.y) < 0.0f) return 45.0f;
    return -45.0f;
}

}  // namespace orchard::game
