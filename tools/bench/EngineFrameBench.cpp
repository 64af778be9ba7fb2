// One headless frame of a board-sized scene: 63 resting bodies in seven
// columns and about 150 objects with components in all; and the same board
// built like the play scene, where every piece carries seven mostly hidden
// child objects and a component that looks itself up in the board's list.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "headless/HeadlessApp.h"
#include "platform/Log.h"

namespace {

using namespace orchard;

constexpr std::array<float, 7> kColumnX{-2.0f, -1.33f, -0.68f, 0.0f, 0.68f, 1.36f, 2.02f};
constexpr int kPiecesPerColumn = 9;

/// Stands in for the game's per-frame components: reads its body and placement.
class Ticker : public engine::Component {
public:
    float speed = 0.0f;
    float height = 0.0f;
    void update() override {
        if (auto* body = gameObject().getComponent<engine::Rigidbody2D>()) speed = body->velocity().y;
        height = gameObject().worldPosition().y;
    }
};

/// Stands in for a play piece: finds its own place in the board's list of
/// pieces every frame, as the game's pieces do, and reads its body.
class BoardPiece : public engine::Component {
public:
    static inline std::vector<engine::ObjectHandle> board;
    int index = -1;
    float speed = 0.0f;
    void update() override {
        const auto listed = std::find(board.begin(), board.end(), gameObject().handle());
        index = listed != board.end() ? static_cast<int>(listed - board.begin()) : -1;
        if (auto* body = gameObject().getComponent<engine::Rigidbody2D>()) speed = body->velocity().y;
    }
};

engine::GameObject& pieceTemplate(engine::World& world) {
    engine::GameObject& fruit = world.createTemplate("fruit");
    fruit.addComponent<engine::SpriteRenderer>().sprite.name = "fruit_1";
    auto& body = fruit.addComponent<engine::Rigidbody2D>();
    body.freezePositionX = true;
    body.freezeRotation = true;
    fruit.addComponent<engine::CircleCollider2D>().radius = 0.33f;
    return fruit;
}

/// The floor, and the pieces dropped into their columns under "board".
std::vector<engine::ObjectHandle> dropPieces(engine::World& world, const engine::GameObject& fruit) {
    engine::GameObject& floor = world.createObject("root");
    floor.setLocalPosition({0.0f, -4.3f, 0.0f});
    auto& floorShape = floor.addComponent<engine::BoxCollider2D>();
    floorShape.size = {6.0f, 0.4f};
    floorShape.applySettings();

    std::vector<engine::ObjectHandle> pieces;
    engine::GameObject& board = world.createObject("board");
    board.setLocalPosition({0.0f, -1.0f, 0.0f});
    for (std::size_t i = 0; i < kColumnX.size(); ++i)
        for (int j = 0; j < kPiecesPerColumn; ++j) {
            engine::GameObject& piece = world.instantiate(fruit, board);
            piece.setLocalPosition({kColumnX[i], 6.5f + 0.9f * static_cast<float>(j), -1.0f});
            pieces.push_back(piece.handle());
        }
    return pieces;
}

/// The rest of a play scene: display digits, buttons, panels.
void addDecorations(engine::World& world) {
    for (int k = 0; k < 20; ++k) {
        engine::GameObject& decoration = world.createObject("digit");
        decoration.addComponent<engine::SpriteRenderer>().sprite.name = "digit_0";
        decoration.addComponent<Ticker>();
    }
}

void buildBoard(engine::World& world) {
    engine::GameObject& fruit = pieceTemplate(world);
    fruit.addComponent<Ticker>();
    world.createTemplate("select", &fruit).addComponent<engine::SpriteRenderer>();
    dropPieces(world, fruit);
    addDecorations(world);
}

void buildPlayBoard(engine::World& world) {
    engine::GameObject& fruit = pieceTemplate(world);
    fruit.addComponent<BoardPiece>();
    // Selection looks, ice and effects: only one of them is ever shown at rest.
    for (int k = 0; k < 7; ++k) {
        engine::GameObject& look = world.createTemplate("look", &fruit);
        look.addComponent<engine::SpriteRenderer>().sprite.name = "fruit_1_outline";
        look.setActive(k == 0);
    }
    BoardPiece::board = dropPieces(world, fruit);
    addDecorations(world);
}

template <void (*build)(engine::World&)>
void oneHeadlessFrame(benchmark::State& state) {
    platform::setLogToStderr(false);
    headless::HeadlessApp app;
    app.engine().registry().add<Ticker>("Ticker");
    app.engine().registry().add<BoardPiece>("BoardPiece");
    build(app.world());
    app.stepSeconds(4.0f);  // let the board come to rest
    state.counters["objects"] = static_cast<double>(app.world().objects().size());
    state.counters["bodies"] = static_cast<double>(app.engine().physics().bodyCount());
    state.counters["awake"] = static_cast<double>(app.engine().physics().awakeBodyCount());
    for (auto _ : state) app.step();
    BoardPiece::board.clear();
}
BENCHMARK(oneHeadlessFrame<buildBoard>)
    ->Name("oneHeadlessFrame")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(oneHeadlessFrame<buildPlayBoard>)
    ->Name("oneHeadlessPlayFrame")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
