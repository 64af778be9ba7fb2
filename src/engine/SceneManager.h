#pragma once
// Loading scenes by name. A request made during a frame takes effect at the
// next frame's "pending scene switch" point: every object that does not
// survive scene loads is destroyed, the new file is read, its objects wake,
// and their start steps run at that frame's "start steps due" point.

#include <optional>
#include <string>
#include <utility>

namespace orchard::engine {

class SceneManager {
public:
    /// Requests the scene `name` (assets/scenes/NAME.json). A later request in
    /// the same frame replaces an earlier one.
    void load(std::string name) { pending_ = std::move(name); }
    /// Name of the scene loaded last; empty before the first load.
    const std::string& activeScene() const { return active_; }
    /// The scene requested for the next frame, if any.
    const std::optional<std::string>& pendingScene() const { return pending_; }
    /// Number of scene loads done so far.
    int loadCount() const { return loadCount_; }

    /// Takes the pending request (the Engine applies it).
    std::optional<std::string> takePending() { return std::exchange(pending_, std::nullopt); }
    /// Records that `name` has been loaded.
    void markLoaded(std::string name) {
        active_ = std::move(name);
        ++loadCount_;
    }

private:
    std::string active_;
    std::optional<std::string> pending_;
    int loadCount_ = 0;
};

}  // namespace orchard::engine
