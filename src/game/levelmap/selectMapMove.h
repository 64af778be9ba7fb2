#pragma once
// The input side of the level map "select_map": on start it goes straight on
// into the level that the level map has just set (the session's currentLevel); while the scene
// is still up it pages through the six pages with "ButtonNext" and
// "ButtonReview", starts a level from a tap on an open node, and leads back
// to "welcome" from "back" or the back key. Runs the touch-button machine in
// its level select variant.

#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/FieldList.h"
#include "engine/ObjectHandle.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "game/screens/TouchButtons.h"

namespace orchard::engine {
class GameObject;
}

namespace orchard::game {

class selectMapMove : public engine::Component, private TouchButtonScreen {
public:
    /// 1: the pressed look of "back"; 0 is not touched.
    std::array<engine::ObjectHandle, 2> BackButton{};
    /// Page marks, one per page.
    std::vector<engine::ComponentHandle<engine::SpriteRenderer>> stick;
    /// 0: mark of a page not on show; 1: mark of the page on show.
    std::array<engine::Sprite, 2> stickrsprite{};
    /// The page objects (the level map's pages); exactly one is on.
    std::array<engine::ObjectHandle, 6> Group{};

    static void describe(engine::FieldList<selectMapMove>& fields);

    /// playLvl(), then shows page 0.
    void start() override;
    /// The touch-button machine, then the back key.
    void update() override;

private:
    /// Starts the session's currentLevel.
    void playLvl();
    /// Hands `level` and the level list to the play state and requests "play",
    /// only when the list holds a record of that level: the play scene is never
    /// entered without one (the request is logged and dropped otherwise).
    void startLevel(int level);
    /// Switches every page off, then page `g` on.
    void EnableGroup(int g);
    /// Every mark shows stickrsprite[0], then mark `g` stickrsprite[1].
    void setStick(int g);
    /// Shows the pressed look of "back" while the finger is over it.
    void showPressed(const std::string& nameobj) override;
    /// Hides the pressed look of "back".
    void hidePressed() override;
    void released(engine::GameObject& obj) override;
    /// The action of the button `obj`: open level nodes start their level,
    /// "ButtonNext" and "ButtonReview" page on (wrapping), "back" leads to "welcome".
    void addaction(engine::GameObject& obj);
    /// Shows page `g` and its mark.
    void showPage(int g);

    TouchButtons buttons_{TouchButtonVariant::LevelSelect};
    /// The page on show, 0 to 5.
    int group = 0;
};

}  // namespace orchard::game
