// The `orchard` binary itself: what a user sees on the command line.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct Outcome {
    int status = -1;
    std::string output;
};

// Runs the app with `arguments` under a shell line fixed by the test.
Outcome runOrchard(const std::string& environment, const std::string& arguments) {
    const std::string command = environment + " '" ORCHARD_APP_BINARY "' " + arguments + " 2>&1";
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

TEST(Main, WithoutADisplayItSaysSoInOneLineAndFails) {
    const Outcome run = runOrchard("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--frames 1");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("orchard: cannot open a window: no display available"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("orchard: cannot open a window"), run.output.rfind("orchard: cannot open a window"));
}

TEST(Main, PrintsHelpAndVersionAndRejectsBadOptionsWithStatusTwo) {
    const Outcome help = runOrchard("", "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--screenshot FILE"), std::string::npos);
    const Outcome version = runOrchard("", "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "orchard " ORCHARD_VERSION "\n");
    const Outcome bad = runOrchard("", "--frames zero");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("orchard: --frames takes a number"), std::string::npos) << bad.output;
}

}  // namespace
