#pragma once

#include "engine/Component.h"
#include "engine/FieldList.h"

namespace orchard::engine {

/// Marks the room a screen's layout keeps free of controls for the player's
/// notices: a notice's box is centred on this object's world y. Of the active
/// places the last in the scene's order is used, so a panel that carries its
/// own place moves the notices while it is open. With none, notices sit near
/// the bottom of the screen.
class NoticePlace : public Component {
public:
    static void describe(FieldList<NoticePlace>&) {}
};

}  // namespace orchard::engine
