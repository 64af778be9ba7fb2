#pragma once
// The in-play number display: the level number and the target score, drawn
// once when the scene starts, and the level score, redrawn every frame, all
// with the digit sprites of `levelrender`. Covers levels 1..99 and numbers
// 0..99999; a digit without a sprite ends that drawing for the frame.

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/FieldList.h"
#include "engine/ObjectHandle.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"

namespace orchard::game {

class LevelNumbers : public engine::Component {
public:
    using DigitRenderer = engine::ComponentHandle<engine::SpriteRenderer>;

    /// Level number: 0 the units digit, 1 the tens digit.
    std::array<DigitRenderer, 2> level{};
    /// Digit images: entry d shows digit d. Used for all three numbers.
    std::array<engine::Sprite, 10> levelrender{};
    /// Target score: 0 the units digit up to 4 the ten-thousands digit.
    std::array<DigitRenderer, 5> targerScore{};
    /// A further digit set the scene may carry; the target is drawn with levelrender.
    std::vector<engine::Sprite> targerScoreRender;
    /// Level score: 0 the units digit up to 4 the ten-thousands digit.
    std::array<DigitRenderer, 5> scoreobj{};

    static void describe(engine::FieldList<LevelNumbers>& fields);

    void start() override;
    void update() override;

    /// Shows the play state's level: the units digit, and the tens digit from 10 on.
    void lvshow();
    /// Shows the play state's TargetScore in four digits, five from 10000 on, with
    /// the units digit placed at world x 0.15 (0.3 with five digits).
    void targetscorehow();
    /// Shows `score` without leading zeros, the units digit at local x 1.57
    /// plus 0.08 for each further digit.
    void ScoreShow(int score);
};

}  // namespace orchard::game
