#include "ScreensTestSupport.h"

#include <stdexcept>

#include "engine/SpriteRenderer.h"

namespace orchard::game::test {

namespace {

engine::GameObject* findBelow(const engine::GameObject& parent, std::string_view name) {
    for (engine::GameObject* child : parent.children()) {
        if (child->name() == name) return child;
        if (engine::GameObject* found = findBelow(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

engine::GameObject& childNamed(const engine::GameObject& parent, std::string_view name) {
    if (engine::GameObject* found = findBelow(parent, name)) return *found;
    throw std::logic_error(parent.name() + " holds no object named " + std::string(name));
}

engine::Vec2 pointOf(const engine::GameObject& object) { return object.worldPosition().xy(); }

void tap(headless::HeadlessApp& app, const engine::GameObject& object) {
    app.pressWorld(pointOf(object));
    app.step();
    app.releaseWorld(pointOf(object));
    app.step();
}

std::string shownNumber(const DigitRow& row) {
    std::string shown;
    for (auto place = row.rbegin(); place != row.rend(); ++place) {
        const engine::SpriteRenderer* digit = place->get();
        if (digit == nullptr) {
            shown += '?';
        } else if (digit->enabled()) {
            // Digit sprites are named "digit_N".
            shown += digit->sprite.name.empty() ? '?' : digit->sprite.name.back();
        }
    }
    return shown;
}

}  // namespace orchard::game::test
