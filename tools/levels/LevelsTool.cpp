/*
 * Implements the orchard-levels command on top of LevelFile. The argument check picks either dump,
 * which loads a file and prints it through levelsToJson, or writeDefault, which saves the built-in
 * table. Both report failure by throwing, and runLevelsTool turns the exception into one line on
 * `err` and status 1.
 */
#include "LevelsTool.h"

#include <exception>
#include <string>

#include "game/levels/DefaultLevels.h"
#include "game/levels/LevelFile.h"
#include "game/levels/NrbfError.h"
#include "LevelsJson.h"

namespace orchard::tools {

namespace {

constexpr std::string_view kUsage =
    "usage: orchard-levels dump FILE     print the level list in FILE as JSON\n"
    "       orchard-levels default FILE  write the default level table to FILE\n"
    "       orchard-levels --help        show this text\n"
    "Exit status 0 on success; 1 with one line on stderr when something is wrong.\n";

int dump(const std::string& path, std::ostream& out) {
    game::LevelFile file;
    file.path = path;
    // Build all of the text before writing any, so a failure leaves `out` untouched.
    const std::string text = levelsToJson(file.load()).dump(2);
    out << text << '\n';
    return 0;
}

// Takes its records from buildDefaultLevels and never loads what FILE held before.
int writeDefault(const std::string& path) {
    game::LevelFile file;
    file.path = path;
    file.records = game::buildDefaultLevels();
    file.save();
    return 0;
}

}  // namespace

int runLevelsTool(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsage;
        return 0;
    }
    // Both commands take exactly one file, so a missing or an extra argument ends here before any
    // file is touched.
    if (args.size() != 2 || (args[0] != "dump" && args[0] != "default")) {
        err << "orchard-levels: expected 'dump FILE' or 'default FILE' (see --help)\n";
        return 1;
    }
    const std::string path(args[1]);
    try {
        return args[0] == "dump" ? dump(path, out) : writeDefault(path);
    } catch (const game::nrbf::NrbfError& error) {
        err << "orchard-levels: " << path << ": " << error.what() << '\n';
    } catch (const std::exception& error) {
        // File errors name the path themselves.
        err << "orchard-levels: " << error.what() << '\n';
    }
    // Reached only from the handlers above, since a command that succeeds has already returned its
    // 0.
    return 1;
}

}  // namespace orchard::tools
