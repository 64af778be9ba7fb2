/*
 * Gathers a snapshot of the running game into one JSON object and returns it as text. Session
 * values, board pieces, named objects, text fields, notices, storage state and frame times are
 * read afresh on each call, and nothing is kept between calls. Positions of pieces and objects go
 * through one helper that turns world points into canvas fractions, while text fields, already in
 * screen pixels, are scaled in place. Parts that may not exist are either left out or given an
 * empty or false value.
 */
#include "app/web/WebState.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Toasts.h"
#include "frontend_web/WebFrontEnd.h"
#include "game/board/BoardView.h"
#include "game/board/Piece.h"
#include "game/session/GameSession.h"
#include "platform/ads/AdNetwork.h"
#include "platform/Preferences.h"
#include "platform/web/BrowserStorage.h"

namespace orchard::app {
namespace {

// Projects the object's centre to pixels, then divides by the screen size and flips y, since the
// camera counts from the bottom and the result from the top. On a 540 × 960 screen, pixel (270,
// 720) becomes x 0.5, y 0.25. Nothing is clamped, so an object off the screen gives values outside
// 0 to 1.
nlohmann::json place(engine::Engine& engine, const engine::GameObject& object) {
    const engine::Vec2 screen = engine.camera().worldToScreen(object.worldPosition().xy());
    const auto width = static_cast<float>(engine.camera().screenWidth());
    const auto height = static_cast<float>(engine.camera().screenHeight());
    return {{"x", screen.x / width}, {"y", 1.0f - screen.y / height}};
}

}  // namespace

std::string webStateJson(engine::Engine& engine, const web::FrameTimes& times) {
    const game::GameSession& gameSession = game::session(engine);
    const game::PlayState& play = gameSession.play;
    nlohmann::json state;
    state["scene"] = engine.scenes().activeScene();
    // The play values are written whichever scene is active; read them together with "scene".
    state["level"] = play.level;
    state["score"] = play.levelInPlay.score().points();
    state["target"] = play.targetScore;
    state["countdown"] = play.secondsLeft;
    state["started"] = play.flow.started();
    // Without stored preferences both keys are absent, which differs from a value of 0.
    if (platform::Preferences* stored = engine.preferences()) {
        state["coins"] = gameSession.coins.amount();
        state["sound"] = game::SoundSetting::storedOn(stored) ? 1 : 0;
    }
    int unlocked = 0;
    // Null entries count as not unlocked: a null, a locked and an open level give 1.
    if (play.levels) {
        for (const auto& map : *play.levels) unlocked += map && !map->locked ? 1 : 0;
    }
    state["unlocked"] = unlocked;

    nlohmann::json board = nlohmann::json::array();
    const bool inPlay = engine.scenes().activeScene() == "play";
    // In other scenes the board stays an empty array, so the key is present either way.
    if (inPlay) {
        for (const engine::ObjectHandle& handle : play.pieces) {
            const game::Piece* piece = game::Piece::of(handle);
            // Pieces marked for clearing are left out, so the list can be shorter than the pieces
            // held.
            if (piece == nullptr || piece->toClear()) continue;
            const game::model::GridPos at = piece->cell();
            if (!game::model::onGrid(at)) continue;
            nlohmann::json cell = place(engine, *handle.get());
            cell["c"] = at.column;
            cell["h"] = at.height;
            cell["type"] = piece->contents().kind;
            cell["power"] = static_cast<int>(piece->contents().special);
            board.push_back(std::move(cell));
        }
    }
    state["board"] = std::move(board);
    state["atRest"] = inPlay && game::boardSettled(gameSession);

    nlohmann::json objects = nlohmann::json::object();
    for (const char* name : {"play", "cashout", "SoundControl", "pause", "next", "menu", "resume", "WinUI",
                             "GameOverUI", "PauseUI", "send", "back", "video", "contact"}) {
        // A name that isn't found gets no key; one found but switched off, itself or through a
        // parent, has "shown" false.
        if (const engine::GameObject* object = engine.world().find(name)) {
            nlohmann::json where = place(engine, *object);
            where["shown"] = object->activeInHierarchy();
            objects[name] = std::move(where);
        }
    }
    state["objects"] = std::move(objects);

    // The fields that take text, as the last frame placed them (top to bottom on the form).
    nlohmann::json fields = nlohmann::json::array();
    const auto width = static_cast<float>(engine.camera().screenWidth());
    const auto height = static_cast<float>(engine.camera().screenHeight());
    for (const engine::TextFieldPlace& field : engine.input().textFields()) {
        // Flipping y swaps the edges: the field's high edge gives the top, y0. With height 960,
        // low 240 and high 336 become y1 0.75 and y0 0.65.
        fields.push_back({{"id", field.id},
                          {"text", field.text},
                          {"focused", field.focused},
                          {"x0", field.low.x / width},
                          {"y0", 1.0f - field.high.y / height},
                          {"x1", field.high.x / width},
                          {"y1", 1.0f - field.low.y / height}});
    }
    state["fields"] = std::move(fields);
    state["toast"] = std::string(engine.toasts().current());
    // The newest notice, also one still waiting for the one showing to end.
    state["toastLatest"] = std::string(engine.toasts().latest());
    const auto* ads = engine.services().find<platform::ads::AdNetwork>();
    state["fullScreenAd"] = ads != nullptr && ads->fullScreen().isOpen();

    state["storageReady"] = platform::web::persistentFolderReady();
    state["storagePending"] = platform::web::persistPending();
    state["frames"] = times.frames;
    state["frameMeanMs"] = times.meanMs;
    state["frameMaxMs"] = times.maxMs;
    state["frameIntervalMs"] = times.meanIntervalMs;
    state["frameWorkTotalMs"] = times.totalWorkMs;
    state["frameSlow"] = times.slowFrames;
    // With its default arguments dump() throws on strings that aren't valid UTF-8, which covers
    // the field texts and notices.
    return state.dump();
}

}  // namespace orchard::app
