/*
 * Makes pieces by dressing one shared template object and copying it. start() fills the whole
 * board this way and then marks the level's specials; after that, update() passes at most one
 * queued refill per call to dropRefill(). The level model says what stands on which cell, the play
 * state lists the piece objects, and the id on each Piece ties the two together. Template values
 * must be set before placeCopy(), as the copy is taken from them.
 */
#include "game/board/Spawner.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/board/Piece.h"
#include "game/model/Grid.h"
#include "game/session/GameSession.h"

namespace orchard::game {

namespace {

using model::kColumns;
constexpr float kDropBase = 6.5f;
constexpr float kInitialDropStep = 0.9f;
constexpr float kRefillDropStep = 1.3f;
constexpr float kInitialDepth = -1.0f;

/// The kind of the level at slot 0..4, or 0 when the level has none there.
int levelKind(const PlayState& play, int slot) {
    const auto& kinds = play.kinds;
    // Kind 0 is refused by prepareTemplate, so a slot without a kind makes no piece.
    if (!kinds || slot < 0 || static_cast<std::size_t>(slot) >= kinds->size()) return 0;
    return (*kinds)[static_cast<std::size_t>(slot)];
}

/// Sets a renderer's sprite; false when there is no renderer.
bool setSprite(engine::GameObject* object, const engine::Sprite& sprite) {
    auto* renderer = object != nullptr ? object->getComponent<engine::SpriteRenderer>() : nullptr;
    if (renderer == nullptr) return false;
    renderer->sprite = sprite;
    return true;
}

}  // namespace

const std::array<float, 9> Spawner::columnX{-2.0f, -1.33f, -0.68f, 0.0f, 0.68f, 1.36f, 2.02f, 2.7f, 3.38f};

void Spawner::describe(engine::FieldList<Spawner>& fields) {
    fields.field("fruits", &Spawner::pieceTemplate)
        .field("fruitsSpriteShawdow", &Spawner::pieceSprites)
        .field("fruitsSpriteStrocke", &Spawner::outlineSprites)
        .field("screenscale", &Spawner::boardObject);
}

// Changes the shared template in place, one part after another, so a false return can leave some
// sprites already changed. Kinds count from 1 and the sprite lists from 0: kind 3 uses entry 2 of
// both.
bool Spawner::prepareTemplate(engine::GameObject& original, int kind) const {
    if (kind < 1) return false;
    const auto index = static_cast<std::size_t>(kind - 1);
    if (index >= pieceSprites.size() || index >= outlineSprites.size()) return false;
    engine::GameObject* frozenLook = original.findChild("bingdongselected");
    if (!setSprite(&original, pieceSprites[index])) return false;
    if (frozenLook == nullptr || !setSprite(frozenLook->child(0), outlineSprites[index])) return false;
    if (!setSprite(original.findChild("select"), outlineSprites[index])) return false;
    auto* piece = original.getComponent<Piece>();
    if (piece == nullptr) return false;
    piece->kind = kind;
    return true;
}

// Needs a Piece on `original`; both callers run prepareTemplate first, which fails without one.
// The parent is set before the position, as the position is local to the board. The caller still
// has to set the id on the returned piece.
Piece& Spawner::placeCopy(const engine::GameObject& original, engine::GameObject& board, engine::Vec3 localPosition) {
    engine::GameObject& copy = world().instantiate(original);
    copy.setParent(&board, true);
    copy.setLocalPosition(localPosition);
    session(*this).play.pieces.push_back(copy.handle());
    // A copy takes only the scene fields (kind, grid position, effects, points);
    // the fill height is run-time state, so it is carried over here.
    Piece& piece = *copy.getComponent<Piece>();
    piece.fillHeight = original.getComponent<Piece>()->fillHeight;
    return piece;
}

// Empties the piece list and the level's board together, so that neither starts with entries the
// other lacks.
void Spawner::start() {
    GameSession& game = session(*this);
    game.play.pieces.clear();
    model::LevelInPlay& level = game.play.levelInPlay;
    level.clearBoard();
    engine::GameObject* fruitTemplate = pieceTemplate.get();
    engine::GameObject* board = boardObject.get();
    if (fruitTemplate == nullptr || board == nullptr) return;

    for (int i = 0; i < kColumns; ++i) {
        for (int j = 0; j < model::kHeights; ++j) {
            const int kind = levelKind(game.play, random().range(0, 5));
            // Stops the fill where it stands: pieces already placed stay, and no specials are
            // marked.
            if (!prepareTemplate(*fruitTemplate, kind)) return;
            const model::PieceId id = level.place({i, j}, model::Cell::piece(kind));
            auto& piece = *fruitTemplate->getComponent<Piece>();
            piece.fillHeight = j;
            piece.gridPosition = {static_cast<float>(i), static_cast<float>(j)};
            // Column 2, height 3 starts at x -0.68 and y 6.5 + 0.9 * 3 = 9.2, so a higher cell
            // starts above a lower one.
            placeCopy(*fruitTemplate, *board,
                      {columnX[static_cast<std::size_t>(i)], kDropBase + kInitialDropStep * static_cast<float>(j),
                       kInitialDepth})
                .id = id;
            ++filledPieces;
        }
    }
    const auto draw = [this](int candidates) { return random().range(0, candidates); };
    // Runs after the fill, when every cell has a piece to pick from.
    level.markStartSpecials(game.play.frozenPieces, model::Special::Frozen, draw);
    level.markStartSpecials(game.play.areaPowerPieces, model::Special::Area, draw);
    level.markStartSpecials(game.play.linePowerPieces, model::Special::Line, draw);
    level.markStartSpecials(game.play.crossPowerPieces, model::Special::Cross, draw);
}

void Spawner::update() {
    queuedRefills = static_cast<int>(session(*this).refills.size());
    if (session(*this).refills.empty())
        dropsPerColumn.fill(0);
    else
        dropBlocked = false;
    serveRefillQueue();
}

// A drop sets dropBlocked again, so once the last entry is popped and the queue is empty, the next
// call returns before it reads front(). A failed drop pops nothing: the same head is tried in the
// next frame with a newly drawn kind.
void Spawner::serveRefillQueue() {
    if (dropBlocked) return;
    engine::GameObject* fruitTemplate = pieceTemplate.get();
    if (fruitTemplate == nullptr) return;
    const model::GridPos head = session(*this).refills.front();
    const int column = head.column;
    if (column < 0 || column >= kColumns) return;
    if (!dropRefill(*fruitTemplate, head)) return;
    ++dropsPerColumn[static_cast<std::size_t>(column)];
    session(*this).refills.pop();
    dropBlocked = true;
}

// The landing cell comes from the model first and is written to the template, so the copy already
// carries its grid position; the id is then read back from that same cell. The checks that return
// false come before landRefill, so a refused drop leaves the model unchanged.
bool Spawner::dropRefill(engine::GameObject& original, model::GridPos queued) {
    GameSession& game = session(*this);
    const int column = queued.column;
    engine::GameObject* board = boardObject.get();
    if (column < 0 || column >= kColumns || board == nullptr) return false;
    const int kind = levelKind(game.play, random().range(0, 5));
    if (!prepareTemplate(original, kind)) return false;

    // With no piece listed in the column this stays minus infinity and the base height wins. With
    // two drops counted the base is 6.5 + 1.3 * 2 = 9.1; a piece still at 9.0 lifts it to 10.3.
    float columnTop = -std::numeric_limits<float>::infinity();
    for (const engine::ObjectHandle& handle : game.play.pieces) {
        const Piece* piece = Piece::of(handle);
        if (piece == nullptr || piece->cell().column != column) continue;
        columnTop = std::max(columnTop, piece->gameObject().localPosition().y);
    }
    const model::GridPos lands = game.play.levelInPlay.landRefill(column, model::Cell::piece(kind));
    original.getComponent<Piece>()->gridPosition = {static_cast<float>(lands.column), static_cast<float>(lands.height)};

    const auto col = static_cast<std::size_t>(column);
    // dropsPerColumn restarts at 0 whenever the queue runs empty, even while
    // earlier refills of this column are still falling. Dropping below one of
    // them would make the new piece, which has the highest height index, come
    // to rest under it; so the drop is never lower than one step above the
    // column's highest listed piece.
    const float dropY =
        std::max(kDropBase + kRefillDropStep * static_cast<float>(dropsPerColumn[col]), columnTop + kRefillDropStep);
    // A copy starts plain: power is run-time state and not copied.
    Piece& piece = placeCopy(original, *board, {columnX[col], dropY, original.worldPosition().z});
    piece.id = game.play.levelInPlay.pieceOn(lands);
    piece.gameObject().setLocalScale({1.0f, 1.0f, 1.0f});
    return true;
}

}  // namespace orchard::game
