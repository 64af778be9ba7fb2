/*
 * Hands the notice over to the toast queue that the engine owns.
 */
#include "engine/ui/Toast.h"

#include "engine/Engine.h"

namespace orchard::engine::ui {

void showToast(Engine& engine, std::string text) { engine.toasts().show(std::move(text)); }

}  // namespace orchard::engine::ui
