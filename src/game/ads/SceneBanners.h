#pragma once
// For scene data: puts the house banners up while its scene is on. Once the
// advertising object exists and advertising is on, it shows and requests the
// banners chosen here (banner 1 at the bottom edge, banner 2 at the top);
// when its object goes (the scene is left), it hides them again, and a load
// still on its way then arrives hidden.

#include "engine/Component.h"
#include "engine/FieldList.h"

namespace orchard::game {

class SceneBanners : public engine::Component {
public:
    /// Banner 1, at the bottom edge.
    bool bottom = false;
    /// Banner 2, at the top edge.
    bool top = false;

    static void describe(engine::FieldList<SceneBanners>& fields) {
        fields.field("bottom", &SceneBanners::bottom).field("top", &SceneBanners::top);
    }

    /// Places the banners in the first frame the controller is there (its
    /// start step may come after this scene's).
    void update() override;
    void onDestroy() override;

private:
    bool placed_ = false;
};

}  // namespace orchard::game
