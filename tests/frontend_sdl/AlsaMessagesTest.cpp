/*
 * Provokes real errors from the system's ALSA library, loaded at run time, and checks when they
 * reach the log. While a HeldAlsaMessages object lives they are held back; when it goes out of
 * scope they are logged with a prefix, unless discard was called first. With no such object alive
 * they are logged at once.
 */
#include "frontend_sdl/AlsaMessages.h"

#include "platform/Log.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace orchard::sdl {
namespace {

// Asks the sound library for a device it has never heard of, which it
// complains about through its error handler.
using PcmOpen = int (*)(void** pcm, const char* name, int stream, int mode);

TEST(AlsaMessages, AreLoggedWithAPrefixAfterTheProbeOrDroppedWhenItFailed) {
    void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) GTEST_SKIP() << "no ALSA library on this machine";
    auto* open = reinterpret_cast<PcmOpen>(dlsym(library, "snd_pcm_open"));
    ASSERT_NE(open, nullptr);
    void* pcm = nullptr;
    {
        platform::LogCapture log;
        {
            // The inner block ends the probe before the log is checked, and log outlives it to
            // catch what is written at that moment.
            HeldAlsaMessages probe;
            EXPECT_LT(open(&pcm, "orchard_no_such_device", 0, 0), 0);
            EXPECT_FALSE(log.contains("orchard_no_such_device")) << "held while the probe runs";
        }
        EXPECT_TRUE(log.contains("audio: alsa: ")) << "logged once the probe is over";
        EXPECT_TRUE(log.contains("orchard_no_such_device"));
    }
    {
        platform::LogCapture log;
        {
            HeldAlsaMessages probe;
            EXPECT_LT(open(&pcm, "orchard_no_such_device", 0, 0), 0);
            probe.discard();
        }
        EXPECT_FALSE(log.contains("orchard_no_such_device")) << "a failed probe's details are dropped";
        // This name begins with the earlier one, so the check that the first was dropped has to
        // come before this call.
        EXPECT_LT(open(&pcm, "orchard_no_such_device_either", 0, 0), 0);
        EXPECT_TRUE(log.contains("audio: alsa: ")) << "outside a probe, straight to the log";
        EXPECT_TRUE(log.contains("orchard_no_such_device_either"));
    }
    dlclose(library);
}

}  // namespace
}  // namespace orchard::sdl
