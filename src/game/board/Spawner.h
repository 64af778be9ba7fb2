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
#include "game/model/Board.h"
#include "game/model/RefillQueue.h"

namespace orchard::game {

class Piece;

class Spawner : public engine::Component {
public:
    /// Local x (under the board object) of column i; the board uses entries 0..6.
    static const std::array<float, 9> columnX;

    // Scene fields.

    /// The fruit template.
    engine::ObjectHandle pieceTemplate;
    /// Sprite of kind k at index k - 1.
    std::vector<engine::Sprite> pieceSprites;
    /// Outlined (selected) sprite of kind k at index k - 1.
    std::vector<engine::Sprite> outlineSprites;
    /// The board object every piece is attached to.
    engine::ObjectHandle boardObject;

    // Run-time state.

    /// Length of the refill queue at the last frame.
    int queuedRefills = 0;
    /// Per column: pieces dropped since the refill queue was last empty.
    std::array<int, 7> dropsPerColumn{};
    /// No piece may be dropped in the current frame.
    bool dropBlocked = true;
    /// Pieces made by the initial fill.
    int filledPieces = 0;

    static void describe(engine::FieldList<Spawner>& fields);

    void start() override;
    void update() override;

private:
    /// Drops at most one piece, for the head of the refill queue.
    void serveRefillQueue();
    /// Makes one plain piece from `original` in the column of `queued`, on
    /// the cell the board lands it on.
    /// @returns false, making nothing, when the column, the board, the level's
    /// kind or the template's sprites or children are missing.
    bool dropRefill(engine::GameObject& original, model::GridPos queued);
    /// Gives the template the sprites of `kind` and that kind; false when a sprite
    /// entry, a highlight child or the piece component is missing.
    bool prepareTemplate(engine::GameObject& original, int kind) const;
    /// Copies `original` onto `board` at `localPosition` and lists the copy in
    /// the play state's pieces.
    Piece& placeCopy(const engine::GameObject& original, engine::GameObject& board, engine::Vec3 localPosition);
};

}  // namespace orchard::game
