/*
 * Builds the headless app the widget tests share, with the widget fixtures as its assets and
 * ClickCounter registered so that scenes can name it.
 */
#include "WidgetTestApp.h"

#include "engine/ComponentRegistry.h"

namespace orchard::engine::ui::testing {

std::filesystem::path widgetFixtures() { return headless::repositoryAssets().parent_path() / "tests/fixtures/ui"; }

std::unique_ptr<headless::HeadlessApp> makeWidgetApp(const std::string& scene) {
    headless::HeadlessOptions options;
    options.assetsRoot = widgetFixtures();
    options.firstScene = scene;
    options.registerComponents = [](ComponentRegistry& registry) { registry.add<ClickCounter>("ClickCounter"); };
    auto app = std::make_unique<headless::HeadlessApp>(options);
    // With a scene name the first frame has already run on return.
    if (!scene.empty()) app->step();
    return app;
}

}  // namespace orchard::engine::ui::testing
