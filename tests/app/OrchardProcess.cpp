#include "OrchardProcess.h"

#include "../platform/TempFolder.h"

#include <sys/wait.h>
#include <cstdio>

namespace orchard::app::test {

Outcome runOrchard(const std::string& environment, const std::string& binary, const std::string& arguments) {
    // The log file goes to a state folder of the tests' own, not the user's, and
    // each run has a data folder of its own unless told otherwise: runs at the same
    // time on one folder would find it held by another copy of the game.
    static const platform::test::TempFolder state;
    const platform::test::TempFolder data;
    const std::string command = "env XDG_STATE_HOME='" + state.path().string() + "' XDG_DATA_HOME='" +
                                data.path().string() + "' " + environment + " '" + binary + "' " + arguments + " 2>&1";
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

}  // namespace orchard::app::test
