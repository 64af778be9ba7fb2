#include "game/core/ChainInput.h"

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
#include "game/core/LevelSetup.h"
#include "game/core/ScoreEffects.h"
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

void ChainInput::describe(engine::FieldList<ChainInput>& fields) {
    fields.field("lines", &ChainInput::segmentTemplate)
        .field("bonusScoreEffect", &ChainInput::bonusEffects)
        .field("PauseUI", &ChainInput::pausePanel)
        .field("soundeff", &ChainInput::sounds);
}

void ChainInput::update() {
    if (session(*this).play.flow.timeIsUp()) {
        dropChain();
        return;
    }
    const engine::Input& pointer = input();
    soundTakenThisFrame_ = false;
    const bool endedOnTheWay = followPath(pointer);
    if (holding)
        stepOn(pointer.pointerPosition());
    else if (!endedOnTheWay)
        resolveChain();

    handleBackKey();
}

bool ChainInput::followPath(const engine::Input& pointer) {
    using Kind = engine::PointerSample::Kind;
    const std::vector<engine::PointerSample>& samples = pointer.pointerSamples();
    engine::Vec2 from = pointer.pointerPathStart();
    bool endedOnTheWay = false;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const engine::PointerSample& sample = samples[i];
        // The frame's last point is stepped on after the walk, as a resting finger is.
        const bool last = i + 1 == samples.size();
        if (sample.kind == Kind::Down && session(*this).play.flow.started()) {
            resolveChain();  // a chain ended earlier in this frame, or a release never reported
            endedOnTheWay = false;
            // A press released within the same frame is a tap: no chain, the pause button only.
            const bool tap = std::any_of(samples.begin() + static_cast<std::ptrdiff_t>(i) + 1, samples.end(),
                                         [](const engine::PointerSample& later) { return later.kind == Kind::Up; });
            reference.reset();
            chainKind = -1;
            holding = !tap;
            dragSoundPlayed = false;
            chainOpened = false;
            openPauseAt(sample.position);
            if (holding && !last) stepOn(sample.position);
        } else if (sample.kind == Kind::Move && holding) {
            endedOnTheWay = walk(from, sample.position, !last);
        } else if (sample.kind == Kind::Up && holding) {
            endedOnTheWay = walk(from, sample.position, !(sample.position == from));
            if (session(*this).play.flow.started()) holding = false;
        }
        from = sample.position;
    }
    return endedOnTheWay;
}

bool ChainInput::walk(engine::Vec2 from, engine::Vec2 to, bool stepOnEnd) {
    const float length = (camera().screenToWorld(to) - camera().screenToWorld(from)).length();
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kWalkStep)));
    for (int k = 1; k < steps && holding; ++k)
        stepOn(from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps)));
    if (stepOnEnd && holding) stepOn(to);
    return !holding;
}

void ChainInput::resolveChain() {
    GameSession& game = session(*this);
    LevelSetup::clearSegments(game.play);
    ScoreEffects::releaseBonus(game, random(), bonusEffects, static_cast<int>(game.play.chain.size()), sounds);
    LevelSetup::resolveReleasedChain(game, sounds[2]);
    game.play.chain.clear();
}

void ChainInput::dropChain() {
    holding = false;
    PlayState& play = session(*this).play;
    LevelSetup::clearSegments(play);
    for (const engine::ObjectHandle& member : play.chain)
        if (Piece* piece = Piece::of(member)) piece->isSelected = false;
    play.chain.clear();
}

void ChainInput::handleBackKey() {
    if (!input().backWentDown()) return;
    engine::GameObject* pauseScreen = pausePanel.get();
    if (pauseScreen == nullptr) return;
    model::GameFlow& flow = session(*this).play.flow;
    if (flow.apply(flow.paused() ? model::FlowEvent::Resume : model::FlowEvent::Pause))
        pauseScreen->setActive(flow.paused());
}

engine::GameObject* ChainInput::hitTest(engine::Vec2 pos) const {
    return physics().overlapPoint(camera().screenToWorld(pos));
}

void ChainInput::openPauseAt(engine::Vec2 pos) {
    engine::GameObject* hit = hitTest(pos);
    if (hit == nullptr || hit->name() != "pause") return;
    engine::GameObject* pauseScreen = pausePanel.get();
    if (pauseScreen == nullptr) return;
    if (session(*this).play.flow.apply(model::FlowEvent::Pause)) pauseScreen->setActive(true);
}

void ChainInput::stepOn(engine::Vec2 pos) {
    engine::GameObject* hit = hitTest(pos);
    if (hit == nullptr || !isPiece(*hit)) return;
    Piece* hitPiece = hit->getComponent<Piece>();
    if (hitPiece == nullptr) return;
    std::vector<engine::ObjectHandle>& chain = session(*this).play.chain;
    const engine::ObjectHandle touched = hit->handle();

    if (!chainOpened) {
        chainKind = hitPiece->contents().kind;
        chain.push_back(touched);
        hitPiece->isSelected = true;
        chainOpened = true;
        reference = touched;
    }

    // Once a frame, at its first step onto a piece: a step accepted later in
    // the frame sounds in the next one, however many points the walk took.
    if (!soundTakenThisFrame_) {
        soundTakenThisFrame_ = true;
        if (!dragSoundPlayed && session(*this).sound) {
            if (auto* dragSound = gameObject().getComponent<engine::AudioSource>()) dragSound->play();
            dragSoundPlayed = true;
        }
    }

    const model::ChainView<engine::ObjectHandle> view{chain, reference, chainKind};
    switch (model::decideTouch(view, touched, hitPiece->contents().kind, Piece::cellOf)) {
    case model::TouchKind::Opened:
    case model::TouchKind::Stay:
        return;
    case model::TouchKind::Broken:
        holding = false;
        return;
    case model::TouchKind::Extend:
        dragSoundPlayed = false;
        reference = chain.back();
        if (!drawSegment(*reference.get(), *hit)) return;
        hitPiece->isSelected = true;
        chain.push_back(touched);
        break;
    case model::TouchKind::StepBack: {
        dragSoundPlayed = false;
        std::vector<engine::ObjectHandle>& segments = session(*this).play.segments;
        if (!segments.empty()) {
            if (engine::GameObject* segment = segments.back().get()) world().destroy(*segment);
            segments.pop_back();
        }
        if (Piece* lastPiece = Piece::of(chain.back())) lastPiece->isSelected = false;
        chain.pop_back();
        break;
    }
    case model::TouchKind::MoveReference:
        dragSoundPlayed = false;
        break;
    }
    reference = touched;
}

bool ChainInput::drawSegment(const engine::GameObject& first, const engine::GameObject& second) {
    const engine::GameObject* original = segmentTemplate.get();
    if (original == nullptr) return false;
    const engine::Vec3 p1 = first.worldPosition();
    const engine::Vec3 p2 = second.worldPosition();
    const engine::Vec3 middle{(p1.x + p2.x) * 0.5f, (p1.y + p2.y) * 0.5f, 0.005f};
    engine::GameObject& segment = world().instantiate(*original, middle, segmentAngle(first, second));
    session(*this).play.segments.push_back(segment.handle());
    return true;
}

float ChainInput::segmentAngle(const engine::GameObject& first, const engine::GameObject& second) {
    const Piece* a = first.getComponent<Piece>();
    const Piece* b = second.getComponent<Piece>();
    if (a == nullptr || b == nullptr) return 0.0f;
    const model::GridPos p1 = a->cell();
    const model::GridPos p2 = b->cell();
    if (p1.column == p2.column) return 0.0f;
    if (p1.height == p2.height) return 90.0f;
    if ((p1.column - p2.column) * (p1.height - p2.height) < 0) return 45.0f;
    return -45.0f;
}

}  // namespace orchard::game
