#pragma once
// orchard-mail: an operator's check of the cash-out relay settings, and a
// request mail sent exactly as the game's form composes it.
//
//   orchard-mail [--settings FILE] check
//   orchard-mail [--settings FILE] send-request --email A --coins N --account X [--paypal]
//
// The settings come from the game's settings file and ORCHARD_ overrides.

#include <ostream>
#include <string>
#include <vector>

#include "platform/settings/Settings.h"

namespace orchard::tools::mail {

/// Exit codes, one per failing step.
enum ExitCode : int {
    kOk = 0,
    kUsage = 2,
    kSettingsFile = 3,
    kFormRefused = 4,
    kSettings = 10,
    kConnect = 11,
    kStartTls = 12,
    kVerify = 13,
    kLogin = 14,
    kSend = 15,
};

/// Runs the tool on `arguments` (without the program name); reports on `out`
/// and problems on `err`, never the password. `environment` supplies the
/// overrides and the default settings file's folder.
int runMailTool(const std::vector<std::string>& arguments, const platform::EnvironmentLookup& environment,
                std::ostream& out, std::ostream& err);

}  // namespace orchard::tools::mail
