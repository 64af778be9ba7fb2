/*
 * Runs the game frame by frame: overlays and services step first, then a requested scene is
 * swapped in, then components, physics and routines run, and the result is drawn. The subsystems
 * are members shared by reference, so each stage of frame() works on what the earlier ones left. A
 * scene request is picked up at one point only, before the start steps, so no component has its
 * scene replaced in the middle of its own step.
 */
#include "engine/Engine.h"

#include <algorithm>

#include "engine/DrawContext.h"
#include "engine/EngineComponents.h"
#include "engine/NoticePlace.h"
#include "engine/RenderBackend.h"
#include "engine/Renderer.h"
#include "engine/SceneLoader.h"
#include "platform/Preferences.h"

namespace orchard::engine {
namespace {

constexpr Vec2 kDefaultGravity{0.0f, -9.81f};
constexpr float kDefaultOrthographicSize = 5.0f;

}  // namespace

Engine::Engine(EngineConfig config, RenderBackend& render, AudioBackend& audio, platform::Preferences* preferences)
    : assets_(std::move(config.assetsRoot)),
      random_(config.randomSeed),
      render_(render),
      audio_(audio),
      preferences_(preferences),
      dataFolder_(std::move(config.dataFolder)) {
    registerEngineComponents(registry_);
    camera_.setScreenSize(config.screenWidth, config.screenHeight);
    world_ = std::make_unique<World>(*this, registry_);
    if (preferences_ != nullptr && preferences_->notice()) toasts_.show(*preferences_->notice());
}

Engine::~Engine() {
    // Done in the body, while every member still exists, so components being destroyed can still
    // reach the engine.
    world_->clearAll();
    routines_.clear();
}

void Engine::frame(float deltaSeconds) {
    input_.latch();
    // An overlay covering the screen when the frame begins holds the whole
    // frame, the one in which it uncovers included, so the game loses no time to it.
    const bool held =
        std::any_of(overlays_.begin(), overlays_.end(), [](const auto& overlay) { return overlay->holdsGameClock(); });
    time_.beginFrame(deltaSeconds, held);
    // Takes the raw frame time, not game time, so notices keep running while an overlay holds the
    // clock.
    toasts_.advance(deltaSeconds);
    // The topmost overlay has the first claim on the input.
    const ScreenSize screen{camera_.screenWidth(), camera_.screenHeight()};
    for (auto overlay = overlays_.rbegin(); overlay != overlays_.rend(); ++overlay)
        (*overlay)->step(input_, audio_, time_.frameDuration(), screen);
    services_.runSteps();
    if (std::optional<std::string> next = scenes_.takePending()) switchScene(*next);
    world_->runStartSteps();
    world_->runFrameSteps();
    physics_.advance(time_.deltaTime());
    routines_.resumeDue(time_.preciseTime());
    world_->applyRemovals(time_.preciseTime());
    draw();
}

void Engine::switchScene(const std::string& name) {
    world_->clearScene();
    // A failed load throws from here, with the old scene already cleared and the new name not yet
    // marked as loaded.
    LoadedScene scene = loadSceneFile(assets_.sceneFile(name), *world_);
    // Falling back to defaults keeps a scene without these settings from inheriting the previous
    // scene's gravity or camera.
    physics_.setGravity(scene.settings.gravity.value_or(kDefaultGravity));
    camera_.position = scene.settings.cameraPosition.value_or(Vec2{});
    camera_.orthographicSize = scene.settings.cameraOrthographicSize.value_or(kDefaultOrthographicSize);
    scenes_.markLoaded(name);
    // Waking comes after the settings and the loaded mark, so waking components already see the
    // new scene's state.
    for (GameObject* root : scene.roots) world_->wake(*root);
    world_->notifySceneLoaded();
}

void Engine::draw() {
    render_.beginFrame(camera_);
    drawScratch_.clear();
    for (const Renderer* renderer : world_->renderers()) {
        const GameObject& object = renderer->gameObject();
        if (renderer->enabled() && renderer->awoken() && !object.destroyRequested() && object.activeInHierarchy())
            drawScratch_.push_back(DrawEntry{renderer, renderer->sortingOrder, object.worldPosition().z});
    }
    // Most frames draw what the last one drew at the same depths: its order stands.
    if (drawScratch_ != drawInput_) {
        std::swap(drawScratch_, drawInput_);
        // The unsorted list is kept apart because the next frame's gathered list is compared with
        // it in registration order.
        drawOrder_ = drawInput_;
        // Back to front: lower sorting order first, then farther (larger z) first.
        std::stable_sort(drawOrder_.begin(), drawOrder_.end(), [](const DrawEntry& x, const DrawEntry& y) {
            // Entries (order 0, z 5), (order 0, z 2) and (order 1, z 9) draw in that sequence: z
            // counts only between equal sorting orders.
            if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
            return x.depth > y.depth;
        });
    }
    // Equal lists hold equal pointers, so even a kept order names only renderers gathered this
    // frame.
    for (const DrawEntry& entry : drawOrder_) entry.renderer->render(render_);

    DrawContext context(camera_.screenWidth(), camera_.screenHeight());
    world_->runDrawPass(context);
    context.flush(render_);
    const ScreenSize screen{camera_.screenWidth(), camera_.screenHeight()};
    for (const auto& overlay : overlays_) overlay->draw(render_, screen);
    toasts_.draw(camera_, render_, noticePlace());
    render_.present();
}

std::optional<float> Engine::noticePlace() const {
    std::optional<float> place;
    if (toasts_.current().empty()) return place;
    // There is no early exit: with active places at heights 2 and then 5, the result is 5.
    for (const GameObject* object : world_->objects())
        if (object->getComponent<NoticePlace>() != nullptr && object->activeInHierarchy())
            place = object->worldPosition().y;
    return place;
}

}  // namespace orchard::engine
