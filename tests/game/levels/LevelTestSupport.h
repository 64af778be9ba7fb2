#pragma once
// Shared fixtures of the level list tests: comparing lists, a canonical text
// form shared with the interop peer, a list with progress. Scratch folders and
// files are the tests' common ones (tests/platform/TempFolder.h).

#include <filesystem>
#include <string>
#include <string_view>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../../platform/TempFolder.h"
#include "game/levels/LevelRecord.h"

namespace orchard::game::testing {

/// Adds a test failure for every member that differs between the two lists.
void expectSameRecords(const LevelList& expected, const LevelList& actual);

/// One header line "count=N distinctFruits=M", then one line per record with
/// every member (LimitTime as its IEEE bits in hex). The interop peer prints the
/// same text for what it reads and writes.
std::string canonicalText(const LevelList& records);

/// The default table after some play: levels won with stars and scores, the
/// following ones unlocked, and a few extreme values (int limits, -0.0, 0.1).
LevelList levelsWithProgress();

/// Expects `read()` to throw an `Error` whose message contains `message`; any
/// other outcome, another error type included, fails the test.
template <typename Error, typename Read>
void expectErrorContaining(Read read, std::string_view message) {
    try {
        read();
        ADD_FAILURE() << "read without error";
    } catch (const Error& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr(std::string(message)));
    }
}

/// Replaces the `occurrence`-th (from 0) appearance of `from` in `bytes` by `to`;
/// fails the test when there is none.
std::string patched(std::string bytes, std::string_view from, std::string_view to, int occurrence = 0);

}  // namespace orchard::game::testing
