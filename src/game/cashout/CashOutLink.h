#pragma once
// The welcome screen's payout button: opens the "cashout" scene.

#include "engine/Component.h"
#include "engine/FieldList.h"

namespace orchard::game {

class CashOutLink : public engine::Component {
public:
    static void describe(engine::FieldList<CashOutLink>& fields) { fields.action("Open", &CashOutLink::Open); }

    /// Loads "cashout".
    void Open();
};

}  // namespace orchard::game
