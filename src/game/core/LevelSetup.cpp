#include "game/core/LevelSetup.h"

#include <optional>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/board/Piece.h"
#include "game/looks/TimedCopy.h"
#include "game/model/LevelInPlay.h"
#include "game/session/GameSession.h"

namespace orchard::game {

void LevelSetup::awake() {
    PlayState& play = session(*this).play;
    loadLevel(play, play.level);
    // Before any piece of the new scene starts: the pieces a scene stands on
    // the board enter an empty one, not what the last scene left there (the
    // list of piece objects is the spawner's).
    play.levelInPlay.clearBoard();
}

void LevelSetup::start() {
    PlayState& play = session(*this).play;
    play.secondsLeft = play.timeLimit;
    play.levelInPlay.restartScore();
    play.outcome = {};
    play.winSaved = false;
    play.chain.clear();
    play.segments.clear();
    play.flow = {};
}

void LevelSetup::loadLevel(PlayState& play, int level) {
    if (!play.levels) return;
    for (const std::shared_ptr<LevelRecord>& record : *play.levels) {
        if (!record || record->level != level) continue;
        play.targetScore = record->targetScore;
        play.timeLimit = record->timeLimit;
        play.kinds = record->fruitKinds;
        play.frozenPieces = record->frozenPieces;
        play.areaPowerPieces = record->power1Pieces;
        play.linePowerPieces = record->power2Pieces;
        play.crossPowerPieces = record->power3Pieces;
        play.bestScore = record->highScore;
        // Stops at the first match, so a later record with the same level number has no effect.
        return;
    }
}

void LevelSetup::resolveReleasedChain(GameSession& game, const engine::ObjectHandle& thawSound) {
    std::vector<engine::ObjectHandle>& chain = game.play.chain;
    if (chain.empty()) return;

    // A member that has left the board (cleared by a power while the chain
    // was drawn) is gone, as is one whose object is.
    std::vector<std::optional<model::GridPos>> members;
    members.reserve(chain.size());
    for (const engine::ObjectHandle& member : chain) {
        const Piece* piece = Piece::of(member);
        members.push_back(piece != nullptr && !piece->offGrid ? std::optional(piece->standingCell()) : std::nullopt);
    }
    const model::Resolution resolution = game.play.levelInPlay.releaseChain(members);

    for (std::size_t i = 0; i < chain.size(); ++i) {
        Piece* piece = Piece::of(chain[i]);
        if (piece == nullptr) continue;
        switch (resolution.fates[i]) {
        case model::MemberFate::Thawed:
            piece->thawRequested = true;
            piece->isSelected = false;
            if (game.sound) spawnTimedCopy(thawSound, kSoundLifetime);
            break;
        case model::MemberFate::Cleared:
            piece->points = resolution.pointsPerMember;
            break;
        case model::MemberFate::Kept:
            break;
        }
        if (resolution.unselectAll) piece->isSelected = false;
    }
    chain.clear();
}

void LevelSetup::clearSegments(PlayState& play) {
    if (play.segments.empty()) return;
    for (const engine::ObjectHandle& segment : play.segments)
        if (engine::GameObject* object = segment.get()) object->world().destroy(*object);
    play.segments.clear();
}

}  // namespace orchard::game
