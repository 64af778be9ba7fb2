/*
 * Helpers that search an object tree by name, play a pointer tap over two frames, and turn digit
 * rows and text widgets into plain values for comparison. childNamed and textsIn walk the children
 * recursively, while the row readers skip disabled places.
 */
#include "ScreensTestSupport.h"

#include <stdexcept>

#include "engine/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace orchard::game::test {

namespace {

// Depth first: a child is tested before its own subtree, and that subtree before the next sibling.
// The first match wins, and `parent` itself is never returned.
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

// The frame between press and release is needed: a first tap completed within one frame fires no
// button.
void tap(headless::HeadlessApp& app, const engine::GameObject& object) {
    app.pressWorld(pointOf(object));
    app.step();
    app.releaseWorld(pointOf(object));
    app.step();
}

// A row stores the ones first, hence the reverse walk: places 0, 5, 1 read "150".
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

// Enabled places at x -0.5 and 0.5 give 0; a row with none enabled gives 0 too, without dividing
// by zero.
float shownCentre(const DigitRow& row) {
    float sum = 0;
    int shown = 0;
    for (const auto& place : row)
        if (const engine::SpriteRenderer* digit = place.get(); digit != nullptr && digit->enabled()) {
            sum += digit->gameObject().localPosition().x;
            ++shown;
        }
    return shown > 0 ? sum / static_cast<float>(shown) : 0.0f;
}

std::vector<std::string> textsIn(const engine::GameObject& parent) {
    std::vector<std::string> texts;
    if (const auto* text = parent.getComponent<engine::ui::Text>()) texts.push_back(text->text);
    for (const engine::GameObject* child : parent.children())
        for (std::string& below : textsIn(*child)) texts.push_back(std::move(below));
    return texts;
}

}  // namespace orchard::game::test
