// One headless frame of a board-sized scene: 63 resting bodies in seven
// columns and about 150 objects with components in all.

#include <benchmark/benchmark.h>

#include <array>

#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "headless/HeadlessApp.h"
#include "platform/Log.h"

namespace {

using namespace orchard;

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

void buildBoard(engine::World& world) {
    constexpr std::array<float, 7> columnX{-2.0f, -1.33f, -0.68f, 0.0f, 0.68f, 1.36f, 2.02f};
    engine::GameObject& floor = world.createObject("root");
    floor.setLocalPosition({0.0f, -4.3f, 0.0f});
    floor.addComponent<engine::BoxCollider2D>().size = {6.0f, 0.4f};

    engine::GameObject& fruit = world.createTemplate("fruit");
    fruit.addComponent<engine::SpriteRenderer>().sprite.name = "fruit_1";
    auto& body = fruit.addComponent<engine::Rigidbody2D>();
    body.freezePositionX = true;
    body.freezeRotation = true;
    fruit.addComponent<engine::CircleCollider2D>().radius = 0.33f;
    fruit.addComponent<Ticker>();
    world.createTemplate("select", &fruit).addComponent<engine::SpriteRenderer>();

    engine::GameObject& board = world.createObject("board");
    board.setLocalPosition({0.0f, -1.0f, 0.0f});
    for (std::size_t i = 0; i < columnX.size(); ++i)
        for (int j = 0; j < 9; ++j) {
            engine::GameObject& piece = world.instantiate(fruit, board);
            piece.setLocalPosition({columnX[i], 6.5f + 0.9f * static_cast<float>(j), -1.0f});
        }
    // The rest of a play scene: display digits, buttons, panels.
    for (int k = 0; k < 20; ++k) {
        engine::GameObject& decoration = world.createObject("digit");
        decoration.addComponent<engine::SpriteRenderer>().sprite.name = "digit_0";
        decoration.addComponent<Ticker>();
    }
}

void oneHeadlessFrame(benchmark::State& state) {
    platform::setLogToStderr(false);
    headless::HeadlessApp app;
    app.engine().registry().add<Ticker>("Ticker");
    buildBoard(app.world());
    app.stepSeconds(4.0f);  // let the board come to rest
    state.counters["objects"] = static_cast<double>(app.world().objects().size());
    state.counters["bodies"] = static_cast<double>(app.engine().physics().bodyCount());
    for (auto _ : state) app.step();
}
BENCHMARK(oneHeadlessFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
