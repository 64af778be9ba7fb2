#pragma once
// The board's spawner: fills the board with 7 x 9 pieces when the play scene
// starts and marks the level's frozen and power pieces, then refills one piece
// per frame from the refill queue, oldest entry first.

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/FieldList.h"
#include "engine/Math.h"
#include "engine/ObjectHandle.h"
#include "engine/Sprite.h"
#include "game/model/RefillQueue.h"

namespace orchard::game {

class Spawner : public engine::Component {
public:
    /// Local x (under the board object) of column i; the board uses entries 0..6.
    static const std::array<float, 9> localposx;

    /// The fruit template.
    engine::ObjectHandle fruits;
    /// Sprite of kind k at index k - 1.
    std::vector<engine::Sprite> fruitsSpriteShawdow;
    /// Outlined (selected) sprite of kind k at index k - 1.
    std::vector<engine::Sprite> fruitsSpriteStrocke;
    /// The board object every piece is attached to.
    engine::ObjectHandle screenscale;
    /// Length of the refill queue at the last frame.
    int count = 0;
    /// Per column: pieces dropped since the refill queue was last empty.
    std::array<int, 7> posy{};
    /// No piece may be dropped in the current frame.
    bool isSpawn = true;
    /// Kind slot (0..4) drawn for the piece being made by the initial fill.
    int temp = 0;
    /// Always 0; part of the component's scene record.
    int posx_ = 0;
    /// Pieces made by the initial fill.
    int id = 0;

    static void describe(engine::FieldList<Spawner>& fields);

    void start() override;
    void update() override;

    /// Marks `c` random plain pieces among the first 49 of the play state's FruitMap
    /// with `power`; nothing when c < 1.
    void addEffect(int c, int power);
    /// Drops at most one piece, for the head of the refill queue.
    void checkSpawn();
    /// Makes one plain piece from `objSpawn` in the column of `posMap`, just
    /// above the pieces still listed in that column.
    /// @returns false, making nothing, when the column, the board, the level's
    /// kind or the template's sprites or children are missing.
    bool FruitSpawn(engine::GameObject& objSpawn, model::GridPos posMap);

private:
    /// Gives the template the sprites and type of `kind`; false when a sprite
    /// entry, a highlight child or the piece component is missing.
    bool prepareTemplate(engine::GameObject& objSpawn, int kind) const;
};

}  // namespace orchard::game
