#pragma once
// The in-play number display: the level number and the target score, drawn
// once when the scene starts, and the level score, redrawn every frame, all
// with the same ten digit sprites. Covers levels 1..99 and numbers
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
    std::array<DigitRenderer, 2> levelDigits{};
    /// Digit images: entry d shows digit d. Used for all three numbers.
    std::array<engine::Sprite, 10> digitSprites{};
    /// Target score: 0 the units digit up to 4 the ten-thousands digit.
    std::array<DigitRenderer, 5> targetDigits{};
    /// A further digit set the scene may carry; the target is drawn with digitSprites.
    std::vector<engine::Sprite> extraDigitSprites;
    /// Level score: 0 the units digit up to 4 the ten-thousands digit.
    std::array<DigitRenderer, 5> scoreDigits{};

    static void describe(engine::FieldList<LevelNumbers>& fields);

    void start() override;
    void update() override;

private:
    /// Shows the play state's level: the units digit, and the tens digit from 10 on.
    void showLevel();
    /// Shows the play state's target score in four digits, five from 10000 on, with
    /// the units digit placed at world x 0.15 (0.3 with five digits).
    void showTarget();
    /// Shows `score` without leading zeros, the units digit at local x 1.57
    /// plus 0.08 for each further digit.
    void showScore(int score);
};

}  // namespace orchard::game
