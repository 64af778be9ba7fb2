/*
 * Turns a list of pieces into one pointer stroke, running a frame after each pointer action so
 * that the game sees them one by one.
 */
#include "Player.h"

#include <stdexcept>

#include "engine/GameObject.h"

namespace orchard::autoplay {

void dragThrough(Player& player, const std::vector<engine::ObjectHandle>& pieces) {
    if (pieces.empty()) return;
    const auto at = [](const engine::ObjectHandle& handle) {
        const engine::GameObject* object = handle.get();
        if (object == nullptr) throw std::logic_error("a piece of the drag is gone");
        return object->worldPosition().xy();
    };
    player.press(at(pieces.front()));
    player.step();
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        // The position is looked up only now, after the previous frame has run.
        player.move(at(pieces[i]));
        player.step();
    }
    player.release(at(pieces.back()));
    player.step();
}

}  // namespace orchard::autoplay
