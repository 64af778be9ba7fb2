#pragma once
// The loopback HTTP server of the inventory tests (inventory_server.py), for
// every test binary that fetches ads.

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "../ScriptServer.h"

namespace orchard::platform::ads::test {

/// The python server on a pipe: it stops when the pipe closes.
class InventoryServer {
public:
    InventoryServer()
        : server_("tests/platform/ads/inventory_server.py", {}), port_(std::atoi(server_.firstLine().c_str())) {}

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    bool running() const { return port_ > 0; }

    /// How many requests for /silent the server has taken so far (each then
    /// waits for an answer that never comes); -1 when it cannot be asked.
    /// Asked over a plain socket, so the count does not go through the code
    /// under test.
    int silentRequests() const {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        if (socket < 0) return -1;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port_));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::string reply;
        const std::string request = "GET /silent/count HTTP/1.0\r\n\r\n";
        if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            send(socket, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size())) {
            char buffer[512];
            for (ssize_t got; (got = recv(socket, buffer, sizeof buffer, 0)) > 0;)
                reply.append(buffer, static_cast<std::size_t>(got));
        }
        close(socket);
        const std::size_t body = reply.find("\r\n\r\n");
        return body == std::string::npos ? -1 : std::atoi(reply.c_str() + body + 4);
    }

    /// Waits until the server has taken more than `before` requests for
    /// /silent, at most ten seconds. @returns whether it did.
    bool waitForSilentRequest(int before) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (silentRequests() <= before) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

private:
    platform::test::ScriptServer server_;
    int port_;
};

}  // namespace orchard::platform::ads::test
