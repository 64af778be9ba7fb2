#pragma once
// What the screen tests share: finding a panel's own button among the
// same-named buttons of other panels, tapping at an object, and reading the
// number a digit row shows.

#include <string>
#include <string_view>
#include <vector>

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

/// Local x of the middle of the enabled places of `row` (0 when centred on
/// the row's own origin).
float shownCentre(const DigitRow& row);

/// The texts of every Text widget in `parent`'s tree, in tree order.
std::vector<std::string> textsIn(const engine::GameObject& parent);

}  // namespace orchard::game::test
