#include "engine/ui/Toast.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RenderBackend.h"
#include "engine/Time.h"

#include <algorithm>
#include <limits>

namespace orchard::engine::ui {

namespace {

constexpr float kTextLineHeight = 0.32f;     // world units, at the default camera
constexpr float kHeightAboveBottom = 0.12f;  // of the screen height

}  // namespace

void showToast(Engine& engine, std::string text) {
    for (GameObject* object : engine.world().objects()) {
        if (object->destroyRequested()) continue;
        if (auto* view = object->getComponent<ToastView>()) {
            view->show(std::move(text));
            return;
        }
    }
    GameObject& object = engine.world().createObject("Toast");
    object.keepAcrossSceneLoads();
    object.addComponent<ToastView>().show(std::move(text));
}

ToastView::ToastView() { sortingOrder = std::numeric_limits<int>::max(); }

void ToastView::show(std::string text) {
    text_ = std::move(text);
    shownAt_ = time().preciseTime();
}

float ToastView::opacity() const {
    if (shownAt_ < 0 || text_.empty()) return 0;
    const auto age = static_cast<float>(time().preciseTime() - shownAt_);
    return std::clamp((kShowSeconds - age) / kFadeSeconds, 0.0f, 1.0f);
}

std::string_view ToastView::current() const { return opacity() > 0 ? std::string_view(text_) : std::string_view(); }

void ToastView::render(RenderBackend& backend) const {
    const float alpha = opacity();
    if (alpha <= 0) return;
    const Camera& view = camera();
    const float screenHeight = static_cast<float>(view.screenHeight());
    const Vec2 anchor =
        view.screenToWorld({static_cast<float>(view.screenWidth()) / 2, screenHeight * kHeightAboveBottom});
    // Sized against the camera so the notice looks the same in every scene.
    const float unitScale = view.orthographicSize / 5.0f;
    WorldMatrix world;
    world.tx = anchor.x;
    world.ty = anchor.y;
    WorldMatrix background = world;
    background.a = background.d = unitScale;
    backend.drawSprite({kBackground, background, Color{1, 1, 1, alpha * 0.9f}, false, false, sortingOrder});
    backend.drawText(
        {text_, world, kTextLineHeight * unitScale, Color{1, 1, 1, alpha}, TextAlignment::Center, sortingOrder});
}

}  // namespace orchard::engine::ui
