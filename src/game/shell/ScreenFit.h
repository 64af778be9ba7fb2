#pragma once
// Screen fitting: once, when its scene starts, narrows or widens one object
// for the screen's aspect. A screen of height : width 5 : 3 leaves it as it
// is; taller screens make it narrower, wider screens wider. Its vertical
// scale ends at 1.

#include "engine/Component.h"
#include "engine/FieldList.h"
#include "engine/ObjectHandle.h"

namespace orchard::game {

class ScreenFit : public engine::Component {
public:
    /// The object whose local scale is fitted. Missing: nothing changes.
    engine::ObjectHandle target;

    static void describe(engine::FieldList<ScreenFit>& fields) { fields.field("cube", &ScreenFit::target); }

    /// Fits `target`: its local x scale less widthCorrection for the screen, its y scale 1.
    void start() override;

    /// The amount taken off the x scale for a screen of `width` × `height`
    /// pixels: height ÷ width − 1.6666666, times 0.8 when its size is above 0.1.
    static float widthCorrection(int width, int height);
};

}  // namespace orchard::game
