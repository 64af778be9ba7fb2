#pragma once
// The loading scene's one behaviour: shows the scene for a while, fades it
// out through the "Canvas" object's fade overlay and loads "welcome".

#include "engine/Component.h"
#include "engine/Routine.h"

namespace orchard::game {

class LoadingScreen : public engine::Component {
public:
    /// Seconds the loading scene shows before the fade out begins.
    static constexpr float showSeconds = 3.6f;

    /// Starts fadeOutToWelcome.
    void start() override;

    /// Waits showSeconds, starts the fade out of "Canvas"'s ScreenFade, waits the
    /// seconds it returns, then loads "welcome". Without a "Canvas" object
    /// carrying a ScreenFade it ends after the first wait and loads nothing.
    engine::Routine fadeOutToWelcome();
};

}  // namespace orchard::game
