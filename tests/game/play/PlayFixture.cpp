/*
 * Drives the play scene frame by frame and turns its state into things a test can assert on. Both
 * constructors leave app_ pointing at an app, and the other methods go through that pointer,
 * whoever owns the app. Tests speak in cells: a cell is resolved to the piece standing there now,
 * and that piece to the world point to press. Waiting rests on inspectBoard(), which compares the
 * scene's listed pieces, the board model and the physics bodies.
 */
#include "PlayFixture.h"

#include <array>
#include <cmath>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "../PieceWrites.h"
#include "ChainSearch.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"
#include "engine/World.h"
#include "game/board/BoardView.h"
#include "game/board/Piece.h"
#include "game/board/Spawner.h"
#include "game/core/LevelSetup.h"
#include "game/levels/DefaultLevels.h"
#include "game/session/GameSession.h"
#include "HeadlessPlayer.h"
#include "launch/HeadlessGame.h"

namespace orchard::game::test {

namespace {

using autoplay::kColumns;
using autoplay::kHeights;
constexpr int kPieces = kColumns * kHeights;
/// A body slower than this (world units per second) counts as at rest.
constexpr float kRestSpeed = 0.02f;
/// How far from its cell's resting place a settled piece may be: a column of
/// nine sinks by up to about 0.1 under its own weight (Box2D's contacts give
/// a little), well under half the 0.66 between height indices.
constexpr float kRestTolerance = 0.15f;

// NaN needs its own test because every ordered comparison with it is false: the distance checks in
// inspectBoard() would take a piece at NaN for one in its place.
bool isNaN(engine::Vec3 p) { return std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z); }

}  // namespace

PlayFixture::PlayFixture(PlayStart start) {
    // The session is filled in before the app is built around it, so the scene finds its level,
    // list and sound flag on its first frame.
    auto fresh = std::make_shared<GameSession>();
    fresh->play.levels = start.levels ? start.levels : std::make_shared<LevelList>(buildDefaultLevels());
    fresh->play.level = start.level;
    fresh->sound = start.sound;
    headless::HeadlessOptions options = launch::headlessGame(fresh, start.seed);
    options.firstScene = "play";
    ownedApp_ = std::make_unique<headless::HeadlessApp>(std::move(options));
    // ownedApp_ only keeps the app alive. The other constructor leaves it empty, so there the
    // caller's app has to outlive the fixture.
    app_ = ownedApp_.get();
    app_->step();
}

PlayFixture::PlayFixture(headless::HeadlessApp& running) : app_(&running) {}

PlayFixture::~PlayFixture() = default;

GameSession& PlayFixture::gameSession() const { return session(app_->engine()); }

void PlayFixture::waitForStart() {
    // 600 frames are the 10 s of the message at 60 frames a second, well beyond the 2.7 s of
    // kStartDelay.
    if (!app_->stepUntil([this] { return playState().flow.started(); }, 600))
        throw std::runtime_error("the start delay did not end within 10 s");
}

void PlayFixture::startPlaying() {
    waitForStart();
    if (!waitUntilSettled()) throw std::runtime_error("the board did not settle: " + boardProblem());
}

bool PlayFixture::waitUntilSettled(int maxFrames) {
    // An empty report means the same as boardSettled(), since each fault both clears the flag and
    // writes text.
    return app_->stepUntil([this] { return boardProblem().empty(); }, maxFrames);
}

bool PlayFixture::boardSettled() const { return inspectBoard(nullptr); }

std::string PlayFixture::boardProblem() const {
    std::ostringstream problems;
    inspectBoard(&problems);
    return problems.str();
}

bool PlayFixture::inspectBoard(std::ostringstream* report) const {
    bool settled = true;
    // Without a report the first fault answers; with one, every fault is named.
    const auto fault = [&](const auto&... parts) {
        // The result tells the caller whether to stop: true without a report, false with one. That
        // is why the checks read "condition && fault(...)" and then return false; with a report
        // the same line falls through to the next check. A clause comes out as "62 pieces listed;
        // ".
        settled = false;
        if (report != nullptr) ((*report << parts), ...) << "; ";
        return report == nullptr;
    };
    if (!gameSession().refills.empty() && fault(gameSession().refills.size(), " refills queued")) return false;
    const std::vector<Piece*> listed = pieces();
    if (listed.size() != kPieces && fault(listed.size(), " pieces listed")) return false;
    if (const int onBoard = playState().levelInPlay.pieceCount();
        onBoard != static_cast<int>(listed.size()) && fault(onBoard, " pieces on the board"))
        return false;
    // Marks the cells already claimed. 63 listed pieces, all on the grid and no two on one cell,
    // mean that no cell is empty, so gaps need no search of their own.
    std::array<std::array<bool, kHeights>, kColumns> taken{};
    for (const Piece* piece : listed) {
        if (piece == nullptr) {
            if (fault("a listed piece is gone")) return false;
            // Everything below reads the piece, so a null entry is reported and skipped.
            continue;
        }
        const engine::GameObject& object = piece->gameObject();
        const engine::Vec3 at = object.worldPosition();
        const Cell cell = cellOf(*piece);
        const std::string name = "(" + std::to_string(cell.column) + "," + std::to_string(cell.height) + ")";
        if (isNaN(at) && fault("piece ", name, " has a NaN position")) return false;
        if (piece->toClear() && fault("piece ", name, " is being cleared")) return false;
        const bool onGrid = cell.column >= 0 && cell.column < kColumns && cell.height >= 0 && cell.height < kHeights;
        if (!onGrid) {
            if (fault("piece at ", at.x, ",", at.y, " goes by cell ", name)) return false;
            // Going on would index taken outside its bounds and make the columnX.at() call in
            // restingWorld() throw.
            continue;
        }
        // The board and the piece agree on who stands where.
        if (piece->id == model::kNoPiece || playState().levelInPlay.pieceOn(cell) != piece->id) {
            if (fault("piece ", name, " (id ", piece->id, ") is not on the board; the board has ",
                      playState().levelInPlay.pieceOn(cell), " there"))
                return false;
            continue;
        }
        if (taken[cell.column][cell.height] && fault("two pieces on ", name)) return false;
        taken[cell.column][cell.height] = true;
        // The full velocity is compared with the limit, although the report names only its
        // vertical part. A piece without a body passes as being at rest.
        if (const auto* body = object.getComponent<engine::Rigidbody2D>();
            body != nullptr && body->velocity().length() > kRestSpeed &&
            fault("piece ", name, " moves at ", body->velocity().y))
            return false;
        const engine::Vec2 rest = restingWorld(cell);
        // The sideways limit is strict because a piece belongs exactly in its column; only the
        // height has slack for sinking. For a piece one row off, the error is about kRowStep, far
        // beyond that slack.
        if ((std::fabs(at.x - rest.x) > 1e-4f || std::fabs(at.y - rest.y) > kRestTolerance) &&
            fault("piece ", name, " is at ", at.x, ",", at.y, ", not at ", rest.x, ",", rest.y))
            return false;
    }
    return settled;
}

Piece* PlayFixture::pieceAt(Cell cell) const {
    // Pieces being cleared are passed over, so a cell whose piece is on its way out gives the
    // other piece that goes by it, or nullptr.
    for (Piece* piece : pieces())
        if (piece != nullptr && !piece->toClear() && cellOf(*piece) == cell) return piece;
    return nullptr;
}

std::vector<Piece*> PlayFixture::pieces() const {
    std::vector<Piece*> result;
    result.reserve(playState().pieces.size());
    // A handle whose piece is gone stays in the result as nullptr, which keeps the length equal to
    // the list's. Callers check for it before they dereference.
    for (const engine::ObjectHandle& handle : playState().pieces) result.push_back(Piece::of(handle));
    return result;
}

Cell PlayFixture::cellOf(const Piece& piece) { return piece.cell(); }

engine::Vec2 PlayFixture::worldOf(const Piece& piece) { return piece.gameObject().worldPosition().xy(); }

engine::Vec2 PlayFixture::restingWorld(Cell cell) const {
    // Only the board's position is added, so this holds for a board without rotation or scaling.
    // Height index 2 rests at -0.12 + 2 * 0.64 = 1.16 above the board's origin.
    const engine::Vec3 origin = board().worldPosition();
    return {origin.x + Spawner::columnX.at(static_cast<std::size_t>(cell.column)),
            origin.y + kRestingY0 + kRowStep * static_cast<float>(cell.height)};
}

Piece& PlayFixture::arrange(Cell cell, int kind, model::Special special) {
    Piece& piece = requirePiece(cell);
    game::test::arrange(piece, kind, special);
    return piece;
}

void PlayFixture::arrangeNoChains() {
    const FruitSet& kinds = *playState().kinds;
    for (Piece* piece : pieces()) {
        if (piece == nullptr) continue;
        const Cell cell = cellOf(*piece);
        // The index is 0 to 3, so the level needs at least four kinds. (3,4) gets index 1 + 0 = 1
        // and (2,5) gets 0 + 2 = 2. Neighbours differ in the parity of column, height or both,
        // hence in index. The special is passed back in so that it survives the change of kind.
        game::test::arrange(*piece, kinds[static_cast<std::size_t>(cell.column % 2 + 2 * (cell.height % 2))],
                            piece->contents().special);
    }
}

std::vector<Cell> PlayFixture::snake(int length) {
    std::vector<Cell> cells;
    for (int i = 0; i < length; ++i) {
        // With nine heights, i = 8 gives (0,8) and i = 9 gives (1,8): odd columns count down, so
        // the turn stays at the top. More than 63 cells would run past the last column.
        const int column = i / kHeights;
        const int step = i % kHeights;
        cells.push_back({column, column % 2 == 0 ? step : kHeights - 1 - step});
    }
    return cells;
}

void PlayFixture::drag(const std::vector<Cell>& cells) {
    std::vector<engine::ObjectHandle> chain;
    // All cells are resolved before the press, so a cell without a piece throws before any input
    // is sent, and the drag follows the pieces even if they move.
    for (const Cell& cell : cells) chain.push_back(requirePiece(cell).gameObject().handle());
    autoplay::HeadlessPlayer player(*app_);
    autoplay::dragThrough(player, chain);
}

void PlayFixture::press(Cell cell) {
    app_->pressWorld(worldOf(requirePiece(cell)));
    app_->step();
}

void PlayFixture::moveTo(Cell cell) {
    app_->moveWorld(worldOf(requirePiece(cell)));
    app_->step();
}

void PlayFixture::release(Cell cell) {
    app_->releaseWorld(worldOf(requirePiece(cell)));
    app_->step();
}

Piece& PlayFixture::requirePiece(Cell cell) const {
    Piece* piece = pieceAt(cell);
    if (piece == nullptr)
        throw std::logic_error("no piece at (" + std::to_string(cell.column) + "," + std::to_string(cell.height) + ")");
    return *piece;
}

std::vector<Cell> PlayFixture::cellsClearedBy(const std::function<void()>& action) {
    // Cells are noted up front because the survivors fall to lower heights and the cleared pieces
    // vanish; afterwards a piece could not be traced to where it stood.
    std::vector<std::pair<engine::ObjectHandle, Cell>> before;
    for (Piece* piece : pieces())
        if (piece != nullptr) before.emplace_back(piece->gameObject().handle(), cellOf(*piece));
    std::set<Cell> cleared;
    // A cleared piece can be recognised only while it still exists and is marked, so this has to
    // run often. The set takes repeated sightings of one piece as one.
    const auto look = [&] {
        for (const auto& [handle, cell] : before)
            if (const Piece* piece = Piece::of(handle); piece != nullptr && piece->toClear()) cleared.insert(cell);
    };
    action();
    // Catches the pieces marked during the action itself, before another frame can remove them.
    look();
    const bool settled = app_->stepUntil(
        [&] {
            // Looks before testing for rest, so that the marks of each frame are recorded whether
            // or not it is the last.
            look();
            return boardSettled();
        },
        1200);
    if (!settled) throw std::runtime_error("the board did not settle: " + boardProblem());
    return {cleared.begin(), cleared.end()};
}

void PlayFixture::dragWorld(const std::vector<engine::Vec2>& points) {
    // front() and back() need at least one point. A single point gives a press and a release with
    // no move between.
    if (points.empty()) return;
    app_->pressWorld(points.front());
    app_->step();
    for (std::size_t i = 1; i < points.size(); ++i) {
        app_->moveWorld(points[i]);
        app_->step();
    }
    app_->releaseWorld(points.back());
    app_->step();
}

engine::GameObject& PlayFixture::board() const {
    engine::GameObject* found = object("board");
    if (found == nullptr) throw std::logic_error("the scene has no board object");
    return *found;
}

engine::GameObject* PlayFixture::object(const char* name) const {
    for (engine::GameObject* candidate : app_->world().objects())
        if (candidate->name() == name) return candidate;
    return nullptr;
}

std::vector<Cell> chainOf(const GameSession& game, int length) {
    return autoplay::findChain(game.play.levelInPlay.board(), {.maxLength = length});
}

}  // namespace orchard::game::test
