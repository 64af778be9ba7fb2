#pragma once
// The loopback HTTP server of the inventory tests (inventory_server.py), for
// every test binary that fetches ads.

#include <cstdlib>
#include <string>

#include "../ScriptServer.h"

namespace orchard::platform::ads::test {

/// The python server on a pipe: it stops when the pipe closes.
class InventoryServer {
public:
    InventoryServer()
        : server_("tests/platform/ads/inventory_server.py", {}), port_(std::atoi(server_.firstLine().c_str())) {}

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    bool running() const { return port_ > 0; }

private:
    platform::test::ScriptServer server_;
    int port_;
};

}  // namespace orchard::platform::ads::test
