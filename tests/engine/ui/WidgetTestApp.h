#pragma once
// A headless engine with the widgets registered and the fixture scenes of
// tests/fixtures/ui, plus a component whose action counts clicks.

#include "engine/Component.h"
#include "engine/FieldList.h"
#include "headless/HeadlessApp.h"

#include <memory>
#include <string>

namespace orchard::engine::ui::testing {

class ClickCounter : public Component {
public:
    int clicks = 0;
    static void describe(FieldList<ClickCounter>& fields) { fields.action("Count", &ClickCounter::Count); }
    void Count() { ++clicks; }
};

/// The fixture assets folder of the widget tests.
std::filesystem::path widgetFixtures();

/// A headless app with widgets and ClickCounter registered, `scene` loaded and
/// one frame run (so every start step has happened).
std::unique_ptr<headless::HeadlessApp> makeWidgetApp(const std::string& scene);

}  // namespace orchard::engine::ui::testing
