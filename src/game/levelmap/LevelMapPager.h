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

class LevelMapPager : public engine::Component, private TouchButtonScreen {
public:
    /// 1: the pressed look of "back"; 0 is not touched.
    std::array<engine::ObjectHandle, 2> backButton{};
    /// Page marks, one per page.
    std::vector<engine::ComponentHandle<engine::SpriteRenderer>> pageMarks;
    /// 0: mark of a page not on show; 1: mark of the page on show.
    std::array<engine::Sprite, 2> markSprites{};
    /// The page objects (the level map's pages); exactly one is on.
    std::array<engine::ObjectHandle, 6> pages{};

    static void describe(engine::FieldList<LevelMapPager>& fields);

    /// playCurrentLevel(), then shows page 0.
    void start() override;
    /// The touch-button machine, then the back key.
    void update() override;

private:
    /// Starts the session's currentLevel.
    void playCurrentLevel();
    /// Hands `level` and the level list to the play state and requests "play",
    /// only when the list holds a record of that level: the play scene is never
    /// entered without one (the request is logged and dropped otherwise).
    void startLevel(int level);
    /// Switches every page off, then page `page` on.
    void activatePage(int page);
    /// Every mark shows markSprites[0], then mark `page` markSprites[1].
    void markPage(int page);
    /// Shows the pressed look of "back" while the finger is over it.
    void showPressed(const std::string& buttonName) override;
    /// Hides the pressed look of "back".
    void hidePressed() override;
    void released(engine::GameObject& button) override;
    /// The action of `button`: open level nodes start their level,
    /// "ButtonNext" and "ButtonReview" page on (wrapping), "back" leads to "welcome".
    void runAction(engine::GameObject& button);
    /// Shows page `page` and its mark.
    void showPage(int page);

    TouchButtons buttons_{TouchButtonVariant::LevelSelect};
    /// The page on show, 0 to 5.
    int shownPage_ = 0;
};

}  // namespace orchard::game
