#pragma once
// Opens a URL (a mailto link) with the desktop's opener. The URL goes to the
// opener as one argument, never through a shell, so no text in it can run a
// command. The opener gets our environment without any ORCHARD_ variable:
// those may hold the mail password (ORCHARD_CashOutSenderPassword). Tests
// replace the opener to see the URL.

#include <functional>
#include <string>
#include <vector>

namespace orchard::platform {

/// Opens `url`; false when the opener could not be started.
using UrlOpener = std::function<bool(const std::string& url)>;

/// The entries of `environment` (a null-ended "NAME=value" list such as
/// environ) that a child may see: all but those named ORCHARD_*.
std::vector<std::string> childEnvironment(char* const* environment);

/// Starts "xdg-open URL" from PATH, with childEnvironment(environ), without
/// waiting for it.
bool openWithDesktop(const std::string& url);

/// The opener in use: openWithDesktop until replaced.
const UrlOpener& urlOpener();
/// Replaces the opener; an empty one restores openWithDesktop. Frame thread only.
void setUrlOpener(UrlOpener opener);

}  // namespace orchard::platform
