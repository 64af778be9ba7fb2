#pragma once
// Whether this build of the program can send mail at all. The desktop build
// can (SMTP over libcurl); the browser build cannot: a page may not open a
// connection to a mail relay. The platform decides, the game shows it.

#include <optional>
#include <string>

namespace orchard::platform::mail {

/// Why this build cannot send mail, as one sentence for the player; none
/// where sendMail can be tried.
std::optional<std::string> mailUnavailable();

}  // namespace orchard::platform::mail
