// Effects on the real play scene: each one animates while it shows and is
// gone when its time is up, and the score effects show where a player sees them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/KeyframeAnimation.h"
#include "engine/World.h"
#include "game/board/Piece.h"
#include "PlayFixture.h"

namespace orchard::game::test {
namespace {

using engine::ui::KeyframeAnimation;

// Drives the real play scene through its visual effects. A board with one known chain is built and
// dragged over, frames are stepped until the named effect object exists, and its scale, alpha,
// position or rotation is read as a baseline. Later readings of the same object are compared with
// that baseline, so the checks depend on how far it has changed as well as on fixed limits.
// Objects expected to vanish are watched through handles, because plain references to them must
// not be used afterwards.
constexpr int kChain = PlayFixture::kChainKind;

/// A plain level whose only chain is `chain`, its members carrying `powers`
/// (0 where not given), ready to play.
std::unique_ptr<PlayFixture> boardWith(const std::vector<Cell>& chain, const std::vector<model::Special>& powers = {}) {
    auto play = std::make_unique<PlayFixture>(PlayStart{.levels = listOf(makeLevel(1))});
    // The chain-free board is laid first and the chain written over it. With an empty chain the
    // board simply stays without one.
    play->arrangeNoChains();
    for (std::size_t i = 0; i < chain.size(); ++i)
        play->arrange(chain[i], kChain, i < powers.size() ? powers[i] : model::Special::Plain);
    play->startPlaying();
    return play;
}

float alphaOf(const engine::GameObject& effect) { return effect.getComponent<engine::SpriteRenderer>()->color.a; }

// Throws instead of returning null, so a missing animation fails the test with the object's name.
// The reference is good only while the effect lives.
const KeyframeAnimation& animationOf(const engine::GameObject& effect) {
    const auto* animation = effect.getComponent<KeyframeAnimation>();
    if (animation == nullptr) throw std::logic_error(effect.name() + " has no animation");
    return *animation;
}

TEST(PlayScene, ScoreEffectsRiseAndFadeAboveTheBoardAndTheStarBurstsOnThePiece) {
    const std::vector<Cell> chain = PlayFixture::snake(3);
    auto play = boardWith(chain);
    const engine::GameObject& member = play->pieceAt(chain.front())->gameObject();
    // Taken before the drag, so the star is compared with where the piece rested.
    const engine::Vec2 piece = member.worldPosition().xy();
    play->drag(chain);
    // Both effects are looked up as children of the chain's first piece. The ASSERT ends the test
    // if the score never appears, since the search result is dereferenced below.
    ASSERT_TRUE(play->app().stepUntil([&member] { return member.findChild("score_plus10") != nullptr; }, 3));
    play->app().step();
    const engine::GameObject& score = *member.findChild("score_plus10");
    const engine::GameObject& star = *member.findChild("effect_star");

    const engine::Vec2 shown = score.worldPosition().xy();
    const engine::Vec2 boardTop = play->restingWorld({3, 8});
    EXPECT_GT(shown.y, boardTop.y + 0.6f) << "clear of the board, not over the pieces";
    EXPECT_LT(shown.y, 4.7f) << "on the screen";
    EXPECT_LT(std::abs(shown.x), 2.4f) << "on the screen";
    EXPECT_NEAR(star.worldPosition().x, piece.x, 0.01f);
    EXPECT_NEAR(star.worldPosition().y, piece.y, 0.05f);
    const float scoreAlpha = alphaOf(score);
    const float starAlpha = alphaOf(star);
    const float starTurn = star.localRotation();

    play->app().stepSeconds(0.4f);
    EXPECT_GT(score.worldPosition().y, shown.y + 0.15f) << "rises";
    EXPECT_LT(alphaOf(score), scoreAlpha * 0.5f) << "fades";
    EXPECT_LT(alphaOf(star), starAlpha * 0.5f);
    EXPECT_NE(star.localRotation(), starTurn) << "spins";
    // The handle is taken while the piece still exists. Once it turns false, member, score and
    // star all refer to destroyed objects.
    const engine::ObjectHandle gone = member.handle();
    play->app().stepSeconds(0.1f);
    EXPECT_FALSE(gone) << "the effects go with their piece";
}

TEST(PlayScene, PowerMarkIsSwitchedOnAndPulsesForThePiecesLife) {
    auto play = boardWith({});
    // Placed after play has begun, so the mark has to appear on a piece added to a running board.
    Piece& piece = play->arrange({3, 3}, 1, model::Special::Line);
    play->app().step(2);
    const engine::GameObject* mark = piece.gameObject().findChild("power_line");
    ASSERT_NE(mark, nullptr);
    const KeyframeAnimation& animation = animationOf(*mark);
    EXPECT_FALSE(animationOf(*play->app().world().findTemplate("power_line")).enabled())
        << "templates stay still; the piece switches its copy on";
    EXPECT_TRUE(animation.enabled());
    ASSERT_TRUE(animation.loop);

    std::vector<float> scales;
    for (int frame = 0; frame < 150; ++frame) {
        play->app().step();
        scales.push_back(mark->localScale().x);
    }
    const auto [least, most] = std::minmax_element(scales.begin(), scales.end());
    EXPECT_NEAR(*least, 1.23f, 0.01f) << "pulses about the scale the piece gives it";
    // With a base of 1.23 the peak must pass about 1.328, while the smallest scale stays within
    // 0.01 of the base.
    EXPECT_GT(*most, 1.23f * 1.08f);
    // Comparing the pointer shows that it is the same mark, not a new one under the same name.
    EXPECT_EQ(piece.gameObject().findChild("power_line"), mark) << "still there after more than a loop";
}

TEST(PlayScene, ThawEffectGrowsAndFadesAndGoesAfterHalfASecond) {
    const std::vector<Cell> chain{{2, 0}, {2, 1}, {2, 2}};
    auto play = boardWith(chain, {model::Special::Plain, model::Special::Frozen, model::Special::Plain});
    // This piece is searched again at the end, so the test relies on it outliving its effect.
    const engine::GameObject& thawed = play->pieceAt(chain[1])->gameObject();
    play->drag(chain);
    ASSERT_TRUE(play->app().stepUntil([&thawed] { return thawed.findChild("effect_thaw") != nullptr; }, 3));
    play->app().step();
    const engine::GameObject& effect = *thawed.findChild("effect_thaw");
    EXPECT_TRUE(animationOf(effect).enabled());
    const float scale = effect.localScale().x;
    const float alpha = alphaOf(effect);

    play->app().stepSeconds(0.3f);
    EXPECT_GT(effect.localScale().x, scale * 1.2f);
    EXPECT_LT(alphaOf(effect), alpha * 0.6f);
    play->app().stepSeconds(0.25f);
    // About 0.55 s after the first reading. Only the search by name is allowed here, as the effect
    // reference may no longer be used.
    EXPECT_EQ(thawed.findChild("effect_thaw"), nullptr);
}

TEST(PlayScene, BonusWordPopsInAndFadesOutWithinItsTime) {
    const std::vector<Cell> chain = PlayFixture::snake(6);
    auto play = boardWith(chain);
    play->drag(chain);
    ASSERT_TRUE(play->app().stepUntil([&play] { return play->object("bonus_great") != nullptr; }, 3));
    play->app().step();
    const engine::ObjectHandle bonus = play->object("bonus_great")->handle();
    EXPECT_LT(bonus->localScale().x, 0.9f) << "starts small";
    play->app().stepSeconds(0.3f);
    EXPECT_NEAR(bonus->localScale().x, 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(alphaOf(*bonus.get()), 1.0f);
    play->app().stepSeconds(0.35f);
    // An ASSERT, because the next check dereferences the handle; 0.65 s after the first reading
    // the word must still exist, and 0.1 s later it must not.
    ASSERT_TRUE(bonus);
    EXPECT_LT(alphaOf(*bonus.get()), 0.5f) << "fading before it goes";
    play->app().stepSeconds(0.1f);
    EXPECT_FALSE(bonus);
}

}  // namespace
}  // namespace orchard::game::test
