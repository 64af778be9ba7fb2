#pragma once
// The level map of "select_map": reads the level list when the scene starts
// (writing the default list first when there is no level list file), keeps it
// for the rest of the run, and places one level node per level on six pages of
// 16. A node shows its state (locked, or open with 0 to 3 stars) and its
// number, and carries a LevelNode for the level select. The start step also
// sets the session's currentLevel to the highest open level (drawn or not).
//
// The level select reads what this start step sets, so in the scene the
// object carrying LevelMap comes before the one carrying LevelMapPager (start
// steps run in file order).

#include <array>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/FieldList.h"
#include "engine/Math.h"
#include "engine/ObjectHandle.h"
#include "engine/Sprite.h"
#include "game/levels/LevelRecord.h"

namespace orchard::engine {
class GameObject;
}

namespace orchard::game {

class LevelMap : public engine::Component {
public:
    /// Number of pages and nodes on a page.
    static constexpr int kPages = 6;
    static constexpr int kNodesPerPage = 16;

    /// The page objects: page k holds the nodes of levels 16k + 1 to 16k + 16.
    std::array<engine::ObjectHandle, kPages> pages{};
    /// The node template, copied once per level. It carries a SpriteRenderer,
    /// a LevelNode and a 2D collider, and its name contains "xing"; its first child
    /// (the number) shows the units digit, and that child's first child the tens digit.
    engine::ObjectHandle nodeTemplate;
    /// Node pictures: 0 locked; 1 to 4 open with 0 to 3 stars.
    std::array<engine::Sprite, 5> nodePictures{};
    /// Digit pictures: entry d shows digit d.
    std::array<engine::Sprite, 10> digitPictures{};

    static void describe(engine::FieldList<LevelMap>& fields);

    /// Reads the level list (never leaving it empty: see readLevelList), then
    /// places the node of every record in list order.
    void start() override;

private:
    /// Places the node of `record` on its page; levels above 96 get none.
    void placeNode(const LevelRecord& record);
    /// Places one node for `record` under the page object `page`.
    void addNode(const LevelRecord& record, engine::GameObject& page);
    /// The state picture of `node`.
    void showNodeState(const LevelRecord& record, engine::GameObject& node) const;
    /// The number of `node`: nothing on a locked node, one digit up to 9,
    /// two from 10 to 99 (the number moves to x 0.08), unchanged from 100.
    void showNodeNumber(const LevelRecord& record, engine::GameObject& node) const;
    /// Writes the default level list file; a failure is logged and left to
    /// the reading that follows.
    void writeDefaultList() const;

    /// Local x of the four node columns.
    std::array<float, 4> columnX_{-2.56f, -1.68f, -0.8f, 0.08f};
    /// Local position of every node, indexed by level number - 1.
    std::vector<engine::Vec3> nodePositions_;
    /// Local y step between node rows (rows go down).
    float rowStep_ = -1.04f;
};

}  // namespace orchard::game
