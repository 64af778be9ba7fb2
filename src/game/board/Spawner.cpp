#include "game/board/Spawner.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/board/Piece.h"
#include "game/core/GlobalValues.h"
#include "game/session/GameSession.h"

namespace orchard::game {

namespace {

constexpr int kColumns = 7;
constexpr int kInitialHeight = 9;
/// Only this many pieces at the head of the initial fill can start special.
constexpr int kMarkablePieces = 49;
constexpr float kDropBase = 6.5f;
constexpr float kInitialDropStep = 0.9f;
constexpr float kRefillDropStep = 1.3f;
constexpr float kInitialDepth = -1.0f;

/// The kind of the level at slot 0..4, or 0 when the level has none there.
int levelKind(const PlayState& play, int slot) {
    const auto& kinds = play.FruitCollect;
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

const std::array<float, 9> Spawner::localposx{-2.0f, -1.33f, -0.68f, 0.0f, 0.68f, 1.36f, 2.02f, 2.7f, 3.38f};

void Spawner::describe(engine::FieldList<Spawner>& fields) {
    fields.field("fruits", &Spawner::fruits)
        .field("fruitsSpriteShawdow", &Spawner::fruitsSpriteShawdow)
        .field("fruitsSpriteStrocke", &Spawner::fruitsSpriteStrocke)
        .field("screenscale", &Spawner::screenscale)
        .field("count", &Spawner::count)
        .field("posy", &Spawner::posy)
        .field("isSpawn", &Spawner::isSpawn)
        .field("temp", &Spawner::temp)
        .field("posx_", &Spawner::posx_)
        .field("id", &Spawner::id);
}

bool Spawner::prepareTemplate(engine::GameObject& objSpawn, int kind) const {
    if (kind < 1) return false;
    const auto index = static_cast<std::size_t>(kind - 1);
    if (index >= fruitsSpriteShawdow.size() || index >= fruitsSpriteStrocke.size()) return false;
    engine::GameObject* frozenLook = objSpawn.findChild("bingdongselected");
    if (!setSprite(&objSpawn, fruitsSpriteShawdow[index])) return false;
    if (frozenLook == nullptr || !setSprite(frozenLook->child(0), fruitsSpriteStrocke[index])) return false;
    if (!setSprite(objSpawn.findChild("select"), fruitsSpriteStrocke[index])) return false;
    auto* piece = objSpawn.getComponent<Piece>();
    if (piece == nullptr) return false;
    piece->kind = kind;
    return true;
}

void Spawner::start() {
    GameSession& game = session(*this);
    game.play.FruitMap.clear();
    engine::GameObject* fruitTemplate = fruits.get();
    engine::GameObject* board = screenscale.get();
    if (fruitTemplate == nullptr || board == nullptr) return;

    for (int i = 0; i < kColumns; ++i) {
        for (int j = 0; j < kInitialHeight; ++j) {
            temp = random().range(0, 5);
            if (!prepareTemplate(*fruitTemplate, levelKind(game.play, temp))) return;
            auto& piece = *fruitTemplate->getComponent<Piece>();
            piece.fillHeight = j;
            piece.gridPosition = {static_cast<float>(i), static_cast<float>(j)};
            piece.power = 0;

            engine::GameObject& copy = world().instantiate(*fruitTemplate);
            copy.setParent(board, true);
            copy.setLocalPosition({localposx[static_cast<std::size_t>(i)],
                                   kDropBase + kInitialDropStep * static_cast<float>(j), kInitialDepth});
            game.play.FruitMap.push_back(copy.handle());
            ++id;
        }
    }
    addEffect(game.play.FreezeFruit, -1);
    addEffect(game.play.TypePower1, 1);
    addEffect(game.play.TypePower2, 2);
    addEffect(game.play.TypePower3, 3);
}

void Spawner::addEffect(int c, int power) {
    if (c < 1) return;
    const auto& board = session(*this).play.FruitMap;
    const int candidates = std::min(kMarkablePieces, static_cast<int>(board.size()));
    // Drawing only stops once a plain piece is found, so ask for no more than
    // there are: a level asking for too many, or a board left part-built,
    // would otherwise draw forever.
    const auto plain = std::count_if(board.begin(), board.begin() + candidates, [](const engine::ObjectHandle& handle) {
        const Piece* piece = Piece::of(handle);
        return piece != nullptr && piece->power == 0;
    });
    const int wanted = std::min(c, static_cast<int>(plain));
    for (int marked = 0; marked < wanted;) {
        Piece* piece = Piece::of(board[static_cast<std::size_t>(random().range(0, candidates))]);
        if (piece == nullptr || piece->power != 0) continue;
        piece->power = power;
        ++marked;
    }
}

void Spawner::update() {
    count = static_cast<int>(session(*this).refills.size());
    if (session(*this).refills.empty())
        posy.fill(0);
    else
        isSpawn = false;
    checkSpawn();
}

void Spawner::checkSpawn() {
    if (isSpawn) return;
    engine::GameObject* fruitTemplate = fruits.get();
    if (fruitTemplate == nullptr) return;
    const model::GridPos head = session(*this).refills.front();
    const int column = head.column;
    if (column < 0 || column >= kColumns) return;
    if (!FruitSpawn(*fruitTemplate, head)) return;
    ++posy[static_cast<std::size_t>(column)];
    session(*this).refills.pop();
    isSpawn = true;
}

bool Spawner::FruitSpawn(engine::GameObject& objSpawn, model::GridPos posMap) {
    GameSession& game = session(*this);
    const int column = posMap.column;
    const auto columnX = static_cast<float>(column);
    engine::GameObject* board = screenscale.get();
    if (column < 0 || column >= kColumns || board == nullptr) return false;
    if (!prepareTemplate(objSpawn, levelKind(game.play, random().range(0, 5)))) return false;

    int inColumn = 0;
    float columnTop = -std::numeric_limits<float>::infinity();
    for (const engine::ObjectHandle& handle : game.play.FruitMap) {
        const Piece* piece = Piece::of(handle);
        if (piece == nullptr || piece->gridPosition.x != columnX) continue;
        ++inColumn;
        columnTop = std::max(columnTop, piece->gameObject().localPosition().y);
    }
    objSpawn.getComponent<Piece>()->gridPosition = {columnX, static_cast<float>(inColumn)};

    const auto col = static_cast<std::size_t>(column);
    // posy restarts at 0 whenever the queue runs empty, even while earlier
    // refills of this column are still falling. Dropping below one of them
    // would make the new piece, which has the highest height index, come to
    // rest under it; so the drop is never lower than one step above the
    // column's highest listed piece.
    const float dropY =
        std::max(kDropBase + kRefillDropStep * static_cast<float>(posy[col]), columnTop + kRefillDropStep);
    const float depth = objSpawn.worldPosition().z;
    engine::GameObject& copy = world().instantiate(objSpawn);
    copy.setParent(board, true);
    copy.setLocalScale({1.0f, 1.0f, 1.0f});
    copy.setLocalPosition({localposx[col], dropY, depth});
    copy.getComponent<Piece>()->power = 0;
    game.play.FruitMap.push_back(copy.handle());
    return true;
}

}  // namespace orchard::game
