#pragma once
// The welcome screen's payout button: opens the "cashout" scene.

#include "engine/Component.h"
#include "engine/FieldList.h"

namespace orchard::game {

class CashOutButton : public engine::Component {
public:
    static void describe(engine::FieldList<CashOutButton>& fields) { fields.action("Open", &CashOutButton::open); }

    /// Loads "cashout".
    void open();
};

}  // namespace orchard::game
