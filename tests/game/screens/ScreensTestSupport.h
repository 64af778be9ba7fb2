#pragma once
// What the screen tests share: finding a panel's own button among the
// same-named buttons of other panels, tapping at an object, and reading the
// number a digit row shows.

#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "game/screens/ScoreDigits.h"
#include "headless/HeadlessApp.h"

namespace orchard::game::test {

/// The descendant of `parent` named `name`, active or not.
/// @throws std::logic_error when there is none.
engine::GameObject& childNamed(const engine::GameObject& parent, std::string_view name);

/// World point (x, y) of `object`.
engine::Vec2 pointOf(const engine::GameObject& object);

/// Presses at `object`, runs a frame, releases there and runs a frame.
void tap(headless::HeadlessApp& app, const engine::GameObject& object);

/// The number `row` shows: the sprites' digits of the enabled places, highest
/// first ("150"); places without a renderer read as "?".
std::string shownNumber(const DigitRow& row);

}  // namespace orchard::game::test
