#include "engine/Engine.h"

#include <algorithm>

#include "engine/AdOverlay.h"
#include "engine/DrawContext.h"
#include "engine/EngineComponents.h"
#include "engine/RenderBackend.h"
#include "engine/Renderer.h"
#include "engine/SceneLoader.h"
#include "platform/ads/AdNetwork.h"
#include "platform/mail/MailService.h"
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
    world_->clearAll();
    routines_.clear();
}

void Engine::setAdNetwork(platform::ads::AdNetwork* network) {
    adNetwork_ = network;
    if (network == nullptr) return;
    network->setImageSink(
        [this](const std::string& sprite, const std::string& svg) { render_.provideSprite(sprite, svg); });
}

void Engine::frame(float deltaSeconds) {
    input_.latch();
    // An ad open when the frame begins holds the whole frame, the one in which
    // it closes included, so the game loses no time to it.
    time_.beginFrame(deltaSeconds, adNetwork_ != nullptr && adNetwork_->fullScreen().isOpen());
    toasts_.advance(deltaSeconds);
    if (adNetwork_ != nullptr) {
        stepAds(*adNetwork_, input_, audio_, time_.frameDuration(),
                AdLayout(camera_.screenWidth(), camera_.screenHeight()));
        adNetwork_->dispatchEvents();
    }
    if (mailService_ != nullptr) mailService_->dispatchOutcomes();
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
    LoadedScene scene = loadSceneFile(assets_.sceneFile(name), *world_);
    physics_.setGravity(scene.settings.gravity.value_or(kDefaultGravity));
    camera_.position = scene.settings.cameraPosition.value_or(Vec2{});
    camera_.orthographicSize = scene.settings.cameraOrthographicSize.value_or(kDefaultOrthographicSize);
    scenes_.markLoaded(name);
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
        drawOrder_ = drawInput_;
        // Back to front: lower sorting order first, then farther (larger z) first.
        std::stable_sort(drawOrder_.begin(), drawOrder_.end(), [](const DrawEntry& x, const DrawEntry& y) {
            if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
            return x.depth > y.depth;
        });
    }
    for (const DrawEntry& entry : drawOrder_) entry.renderer->render(render_);

    DrawContext context(camera_.screenWidth(), camera_.screenHeight());
    world_->runDrawPass(context);
    context.flush(render_);
    if (adNetwork_ != nullptr) drawAds(*adNetwork_, render_, AdLayout(camera_.screenWidth(), camera_.screenHeight()));
    toasts_.draw(camera_, render_);
    render_.present();
}

}  // namespace orchard::engine
