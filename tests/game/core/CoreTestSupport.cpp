/*
 * Starts a headless game over the fixture scenes and gives a test case short ways to make, find
 * and count objects in it. startApp builds the app on the case's own session, so play state set
 * before the call is there for the first frame, and a second call keeps it. The piece, template
 * and lookup helpers all go through the running app, so startApp must come before them.
 */
#include "CoreTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/World.h"
#include "game/core/LevelSetup.h"
#include "launch/HeadlessGame.h"

namespace orchard::game::test {

std::filesystem::path fixtureAssets() {
    const char* sourceDir = std::getenv("ORCHARD_SOURCE_DIR");
    return std::filesystem::path(sourceDir != nullptr ? sourceDir : ".") / "tests" / "fixtures";
}

CoreTest::CoreTest() = default;

CoreTest::~CoreTest() = default;

headless::HeadlessApp& CoreTest::startApp(const std::string& scene, std::uint32_t seed) {
    headless::HeadlessOptions options = launch::headlessGame(session_, seed);
    options.assetsRoot = fixtureAssets();
    options.firstScene = scene;
    // Destroys the old app before the new one is built. Assignment alone would build first,
    // leaving two apps on one session for a moment.
    app_.reset();
    app_ = std::make_unique<headless::HeadlessApp>(std::move(options));
    if (!scene.empty()) app_->step();
    return *app_;
}

void CoreTest::loadScene(const std::string& scene) {
    app_->engine().scenes().load(scene);
    app_->step();
}

engine::GameObject& CoreTest::makePiece(engine::Vec2 cell, int kind, model::Special special) {
    engine::GameObject& object = world().createObject("fruit");
    Piece& piece = object.addComponent<Piece>();
    piece.gridPosition = cell;
    piece.kind = kind;
    // The special goes only into the board model; the id returned by place ties the component to
    // that entry.
    piece.id = playState().levelInPlay.place(piece.cell(), model::Cell::piece(kind, special));
    playState().pieces.push_back(object.handle());
    return object;
}

engine::GameObject& CoreTest::makeTemplate(const std::string& name) { return world().createTemplate(name); }

int CoreTest::countNamed(std::string_view name) const {
    int count = 0;
    for (const engine::GameObject* candidate : app_->world().objects())
        if (candidate->name() == name && !candidate->destroyRequested()) ++count;
    return count;
}

engine::GameObject& CoreTest::object(std::string_view name) const {
    for (engine::GameObject* candidate : app_->world().objects())
        if (candidate->name() == name) return *candidate;
    // ADD_FAILURE records the message but does not leave the function, and a reference cannot be
    // null, so the throw ends the case.
    ADD_FAILURE() << "no object named " << name;
    throw std::runtime_error("missing fixture object");
}

Piece& pieceOf(engine::GameObject& object) {
    Piece* piece = object.getComponent<Piece>();
    if (piece == nullptr) throw std::runtime_error("object " + object.name() + " carries no piece");
    return *piece;
}

}  // namespace orchard::game::test
