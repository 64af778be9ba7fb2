#pragma once
// The widgets' way to tell the player something: a short notice at the bottom
// of the screen, queued behind any showing (see engine/Toasts.h for how long
// it stays, how it is wrapped and where it is drawn).

#include <string>

namespace orchard::engine {
class Engine;
}

namespace orchard::engine::ui {

/// Queues `text` (UTF-8, in the player's words; details belong in the log) as
/// a notice of `engine`.
void showToast(Engine& engine, std::string text);

}  // namespace orchard::engine::ui
