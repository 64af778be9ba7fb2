// The `orchard` app: the game in an SDL2 window.

#include "app/AppLog.h"
#include "app/AppOptions.h"
#include "app/HeadlessReplay.h"
#include "app/RunApp.h"
#include "frontend_sdl/SdlError.h"
#include "launch/LevelStart.h"
#include "launch/SceneNames.h"
#include "platform/AssetsFolder.h"
#include "platform/settings/Settings.h"
#include "replay/ReplayFile.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

// Returns 0 for help and version, 2 when the command line or a file or level it depends on is
// wrong, and EXIT_FAILURE for other exceptions. Otherwise the result of the chosen run is the exit
// code.
int main(int argc, char** argv) {
    using namespace orchard::app;
    // Skips argv[0], the program's name.
    const auto parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (std::holds_alternative<ShowHelp>(parsed)) {
        std::cout << usageText(orchard::launch::sceneNames(orchard::platform::assetsFolder()));
        return EXIT_SUCCESS;
    }
    if (std::holds_alternative<ShowVersion>(parsed)) {
        std::cout << "orchard " ORCHARD_VERSION "\n";
        return EXIT_SUCCESS;
    }
    std::optional<UsageError> usage;
    if (const auto* wrong = std::get_if<UsageError>(&parsed)) {
        usage = *wrong;
    } else {
        // A command line that parses can still name a scene that does not exist, so it is checked
        // against the assets folder; both kinds of mistake end in the same message below.
        usage =
            unknownScene(std::get<AppOptions>(parsed), orchard::launch::sceneNames(orchard::platform::assetsFolder()));
    }
    if (usage) {
        std::cerr << "orchard: " << usage->message << "\n(orchard --help lists the options)\n";
        return 2;
    }
    // Help, version and usage errors have all returned by now, so the variant holds AppOptions.
    const AppOptions& options = std::get<AppOptions>(parsed);
    startAppLog(options.verbose);
    try {
        // The specific handlers must stay ahead of std::exception, which would otherwise catch
        // their errors first and turn exit code 2 into EXIT_FAILURE.
        return options.headless ? runHeadlessReplay(options) : runApp(options);
    } catch (const orchard::replay::ReplayFileError& error) {
        std::cerr << "orchard: " << error.what() << "\n";
        return 2;
    } catch (const orchard::platform::SettingsFileError& error) {
        std::cerr << "orchard: " << error.what() << "\n";
        return 2;
    } catch (const orchard::launch::LevelNotInList& error) {
        std::cerr << "orchard: " << error.what() << "\n";
        return 2;
    } catch (const orchard::sdl::NoDisplayError& error) {
        // Does not return here: control leaves the try block and reaches the EXIT_FAILURE below.
        std::cerr << "orchard: cannot open a window: " << error.what() << "\n";
    } catch (const std::exception& error) {
        std::cerr << "orchard: " << error.what() << "\n";
    }
    return EXIT_FAILURE;
}
