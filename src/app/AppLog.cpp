#include "app/AppLog.h"

#include "platform/Log.h"
#include "platform/LogFile.h"

#include <unistd.h>

#include <string>
#include <system_error>

namespace orchard::app {

void startAppLog(bool verbose) {
    const std::filesystem::path file = platform::defaultLogFile();
    if (file.empty()) {
        platform::logWarning("log: no state folder (HOME is not set); log lines go to the terminal");
        return;
    }
    try {
        platform::logToFile(file);
    } catch (const std::system_error& error) {
        platform::logWarning(std::string("log: ") + error.what() + "; log lines go to the terminal");
        return;
    }
    platform::setVerboseTerminal(verbose);
    // Two copies of the game may write to one log file; the process tells them apart.
    platform::logLine("orchard started (process " + std::to_string(::getpid()) + ")");
}

}  // namespace orchard::app
