/*
 * Builds a headless app over the fixture scenes for each board case and looks up pieces and
 * objects in it. startBoard() must run before the members that reach through app_. Pieces are
 * found through the handles in the play state, the board through the spawner's handle. settle()
 * steps the app until those pieces and the refill queue have been quiet for a run of frames.
 */
#include "BoardTestSupport.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/core/LevelSetup.h"
#include "launch/HeadlessGame.h"

namespace orchard::game::test {
namespace {

// Without ORCHARD_SOURCE_DIR the path is relative to the working directory, so the tests must then
// be started from the source root.
std::filesystem::path fixtureAssets() {
    const char* sourceDir = std::getenv("ORCHARD_SOURCE_DIR");
    return std::filesystem::path(sourceDir != nullptr ? sourceDir : ".") / "tests" / "fixtures";
}

/// Below this speed (world units per second) a body counts as resting.
constexpr float kRestingSpeed = 0.01f;

}  // namespace

BoardTest::BoardTest() = default;

BoardTest::~BoardTest() = default;

headless::HeadlessApp& BoardTest::startBoard(const BoardLevel& level, std::uint32_t seed, const std::string& scene) {
    // The level goes into the session before the app is made, because the first frame below
    // already fills the board from it. The kinds are copied, so `level` may be a temporary.
    playState().kinds = std::make_shared<FruitSet>(level.kinds);
    playState().frozenPieces = level.freeze;
    playState().areaPowerPieces = level.power1;
    playState().linePowerPieces = level.power2;
    playState().crossPowerPieces = level.power3;
    headless::HeadlessOptions options = launch::headlessGame(session_, seed);
    options.assetsRoot = fixtureAssets();
    options.firstScene = scene;
    // A second start in the same case replaces the app but keeps the session. References into the
    // earlier app's world must not be used after this.
    app_ = std::make_unique<headless::HeadlessApp>(std::move(options));
    app_->step();
    return *app_;
}

Spawner& BoardTest::spawner() const {
    for (engine::GameObject* object : app_->world().objects())
        if (auto* found = object->getComponent<Spawner>()) return *found;
    throw std::logic_error("the scene has no spawner");
}

engine::GameObject& BoardTest::board() const {
    engine::GameObject* found = spawner().boardObject.get();
    if (found == nullptr) throw std::logic_error("the spawner has no board");
    return *found;
}

std::vector<Piece*> BoardTest::pieces() const {
    std::vector<Piece*> listed;
    // Handles that no longer lead to a piece are skipped, so the result can be shorter than the
    // play state's list.
    for (const engine::ObjectHandle& handle : playState().pieces)
        if (Piece* piece = Piece::of(handle)) listed.push_back(piece);
    return listed;
}

Piece& BoardTest::pieceAt(int column, int height) const {
    // A piece being cleared can still be listed at its cell, so it is passed over. The cell is
    // compared exactly, without a tolerance.
    for (Piece* piece : pieces())
        if (!piece->toClear() && gridOf(*piece) == engine::Vec2{static_cast<float>(column), static_cast<float>(height)})
            return *piece;
    ADD_FAILURE() << "no piece at (" << column << ", " << height << ")";
    // ADD_FAILURE only records the failure; the throw ends the case, as there is no piece to
    // return a reference to.
    throw std::logic_error("missing piece");
}

bool BoardTest::settle(int maxFrames) {
    // At rest for a while, not just at a turning point of a bounce.
    constexpr int kRestingFrames = 20;
    int resting = 0;
    return app_->stepUntil(
        [this, &resting] {
            bool still = gameSession().refills.empty();
            for (const Piece* piece : pieces()) {
                const auto* body = piece->gameObject().getComponent<engine::Rigidbody2D>();
                still = still && !piece->toClear() && body != nullptr && body->velocity().length() <= kRestingSpeed;
            }
            // One check with movement starts the count over: after 19 quiet checks and a bounce,
            // 20 more are needed.
            resting = still ? resting + 1 : 0;
            return resting >= kRestingFrames;
        },
        maxFrames);
}

int BoardTest::countShowing(const std::string& sprite) const {
    int found = 0;
    // Objects already marked for destruction can still be in the world's list, so they are left
    // out.
    for (const engine::GameObject* object : app_->world().objects())
        if (!object->destroyRequested() && spriteOf(*object) == sprite) ++found;
    return found;
}

engine::Vec2 worldOf(const Piece& piece) { return piece.gameObject().worldPosition().xy(); }

std::string spriteOf(const engine::GameObject& object) {
    const auto* renderer = object.getComponent<engine::SpriteRenderer>();
    return renderer != nullptr ? renderer->sprite.name : std::string{};
}

}  // namespace orchard::game::test
