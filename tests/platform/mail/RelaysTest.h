#pragma once
// The fixture of every test suite that sends to the loopback relays: the relays
// start once per suite in a folder of their own, and each test starts with an
// empty event log.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../TempFolder.h"
#include "SmtpRelays.h"

namespace orchard::platform::test {

class RelaysTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new TempFolder();
        relays_ = new Relays(folder_->path());
    }
    static void TearDownTestSuite() {
        delete relays_;
        delete folder_;
        relays_ = nullptr;
        folder_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(relays_->running()) << "the python3 aiosmtpd relays did not start";
        std::filesystem::remove(folder_->path() / "events.log");
    }

    /// What reached the relays since the test began, one event a line.
    static std::string events() {
        const std::filesystem::path file = folder_->path() / "events.log";
        return std::filesystem::exists(file) ? readFile(file) : std::string();
    }
    /// Relay `relay`'s newest mail file with `extension` (".eml", ...); the count runs over the whole suite.
    static std::string lastReceived(const std::string& relay, const std::string& extension) {
        std::filesystem::path last;
        for (int n = 1; std::filesystem::exists(folder_->path() / (relay + "-" + std::to_string(n) + extension)); ++n)
            last = folder_->path() / (relay + "-" + std::to_string(n) + extension);
        return last.empty() ? std::string() : readFile(last);
    }

    inline static TempFolder* folder_ = nullptr;
    inline static Relays* relays_ = nullptr;
};

}  // namespace orchard::platform::test
