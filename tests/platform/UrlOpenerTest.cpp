// The desktop opener started for real: a stand-in xdg-open on PATH writes
// down the argument and the environment it got, which must hold none of our
// ORCHARD_ variables (they may carry the mail password).

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/UrlOpener.h"
#include "ScopedVariable.h"
#include "TempFolder.h"

namespace orchard::platform {
namespace {

using test::ScopedVariable;

TEST(UrlOpener, StartsTheOpenerWithTheUrlAndWithoutOurVariables) {
    test::TempFolder folder;
    const auto opener = folder.path() / "xdg-open";
    const auto report = folder.path() / "report";
    // The script fills report.part and then renames it, so once `report` exists it is complete.
    // The wait below depends on that.
    test::writeFile(opener,
                    "#!/bin/sh\n{ printf 'arg=%s\\n' \"$1\"; env; } > \"$OPENER_REPORT.part\"\n"
                    "mv \"$OPENER_REPORT.part\" \"$OPENER_REPORT\"\n");
    // A newly written file is not executable, and the opener could not be started without this.
    ASSERT_EQ(chmod(opener.c_str(), 0755), 0);
    // The test's folder comes first, so its xdg-open is found before an installed one. The system
    // folders stay for `env` and `mv`.
    const ScopedVariable path("PATH", folder.path().string() + ":/usr/bin:/bin");
    const ScopedVariable out("OPENER_REPORT", report.string());
    const ScopedVariable password("ORCHARD_CashOutSenderPassword", "hunter2-secret");
    const ScopedVariable other("ORCHARD_removeAds", "1");

    // The spaces, line break and semicolon would split or end a command in a shell; the whole text
    // must arrive as one argument.
    const std::string url = "mailto:help@example.com?subject=a%20b&body=x\r\ny; echo run";
    ASSERT_TRUE(openWithDesktop(url));
    // Waits at most about 5 s (1000 times 5 ms).
    for (int i = 0; i < 1000 && !std::filesystem::exists(report); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const std::string seen = test::readFile(report);
    // Searching backwards from position 0 can match only at the start.
    EXPECT_EQ(seen.rfind("arg=" + url + "\n", 0), 0u) << seen;
    EXPECT_NE(seen.find("\nOPENER_REPORT=" + report.string() + "\n"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("ORCHARD_"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("hunter2"), std::string::npos) << seen;
}

// The name must begin with ORCHARD_: XORCHARD_KEPT only contains it and stays. The order is kept.
TEST(UrlOpener, ChildEnvironmentDropsOnlyOrchardVariables) {
    char a[] = "HOME=/home/p";
    char b[] = "ORCHARD_CashOutSenderPassword=pw";
    char c[] = "XORCHARD_KEPT=1";
    char d[] = "ORCHARD_DATA_DIR=/tmp/x";
    char* environment[] = {a, b, c, d, nullptr};
    EXPECT_EQ(childEnvironment(environment), (std::vector<std::string>{"HOME=/home/p", "XORCHARD_KEPT=1"}));
}

}  // namespace
}  // namespace orchard::platform
