#pragma once
// Real SMTP relays on loopback for tests: tests/platform/mail/smtp_server.py
// under the system's python (it has Debian's aiosmtpd), with certificates it
// makes in a folder of the test's. See the script for the relays it runs.

#include <filesystem>
#include <map>
#include <string>

#include "../ScriptServer.h"

namespace orchard::platform::test {

/// The login the relays accept.
inline constexpr const char* kUser = "relay@example.test";
inline constexpr const char* kPassword = "Tr0ub4dor-and-3";

/// The relays as a child process on a pipe: they stop when the pipe closes.
class Relays {
public:
    /// Starts them with their certificates and logs in `folder`; waits until they listen.
    explicit Relays(const std::filesystem::path& folder);

    /// The port of relay `name` ("good", "wrongname", "plain", "drop", "silent", "holdquit", "holddata"); 0 when
    /// unknown.
    int port(const std::string& name) const;
    bool running() const { return ports_.size() == 7; }

private:
    ScriptServer server_;
    std::map<std::string, int> ports_;
};

}  // namespace orchard::platform::test
