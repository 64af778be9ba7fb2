// Every notice the game shows, measured with the font it is drawn in: each
// fits the screen's width within the margins in at most three lines, whole.

#include "engine/Camera.h"
#include "engine/Toasts.h"
#include "frontend_sdl/SdlRenderBackend.h"
#include "game/cashout/NotSentNotice.h"
#include "platform/Preferences.h"
#include "SdlTestWindow.h"

#include <string>
#include <vector>

namespace orchard::sdl {
namespace {

// Adds the game's render backend to the window, because wrapping has to be measured with the real
// font. The temporary folder serves both as the backend's folder and as the place for the damaged
// preferences files.
class ToastTextTest : public testing::SdlTestWindow {
protected:
    void SetUp() override {
        SdlTestWindow::SetUp();
        // The backend takes the open window, so the base SetUp() has to run first.
        backend_ = std::make_unique<SdlRenderBackend>(*window_, tempDir());
    }
    void TearDown() override {
        backend_.reset();  // before SDL_ttf and the renderer go
        SdlTestWindow::TearDown();
    }

    /// The notices: those made by the game's own functions, and the fixed texts of its screens.
    std::vector<std::string> notices() {
        // 2147483647 is the largest 32-bit signed integer, so these notices are measured with ten
        // digits, as wide as such a coin count gets.
        std::vector<std::string> all{
            "Your saved levels were damaged: starting anew, a copy is kept",
            "Your saved levels could not be read: playing from level 1",
            "Some saved levels were damaged and start anew",
            "Your progress cannot be saved",
            "Your progress could not be saved",
            "Coins you Enter are Higher than your Earned Coins",
            "Minimum Coins Should be 100000",
            "Enter a whole number of coins from 1 up",
            "Enter the number of coins to cash out",
            "Cash-out mail cannot be sent from the browser version",
            "Sent, but the balance could not be saved: it is updated at the next start",
            "The request may not have arrived; send it again (it keeps its request ID)",
            "Your last cash-out request of 2147483647 coins was taken off the balance",
            "First send the unconfirmed request for 2147483647 coins again",
            "The balance cannot be saved, so nothing was sent",
            "The game's page cannot be opened",
        };
        using platform::mail::SmtpStep;
        // The wording depends on the step that failed, so each step listed here adds its own text.
        for (SmtpStep step : {SmtpStep::Settings, SmtpStep::Connect, SmtpStep::StartTls, SmtpStep::Verify,
                              SmtpStep::Login, SmtpStep::Send})
            all.push_back(game::notSentNotice(step));
        // "{" is not complete JSON, while "[]" is valid JSON but an array and not an object.
        // notice() is dereferenced unchecked, so both must produce a notice.
        for (const char* content : {"{", "[]"}) {
            platform::test::writeFile(tempDir() / "preferences.json", content);
            all.push_back(*platform::Preferences(tempDir() / "preferences.json").notice());
        }
        // A folder in the file's place: no copy can be kept.
        std::filesystem::remove(tempDir() / "preferences.json");
        // The file has to be removed first, as no folder can be created under a regular file. The
        // inner "x" keeps the folder from being empty.
        std::filesystem::create_directories(tempDir() / "preferences.json" / "x");
        all.push_back(*platform::Preferences(tempDir() / "preferences.json").notice());
        return all;
    }

    // Made from *window_, so it must be destroyed before the window is.
    std::unique_ptr<SdlRenderBackend> backend_;
};

TEST_F(ToastTextTest, EveryNoticeFitsTheScreenWithItsMarginsInAtMostThreeWholeLines) {
    const std::vector<std::string> texts = notices();
    // Longest in bytes, not in drawn width; of equally long texts the first is kept.
    std::string longest;
    for (const std::string& text : texts)
        if (text.size() > longest.size()) longest = text;
    // The game's window, and a small phone's screen at the same shape.
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{360, 640}}) {
        // Both screens are 9:16. The camera gets the same size as maxLineWidth() and pixelSize(),
        // so lines() wraps for the screen that the limits below are computed for.
        engine::Camera camera;
        camera.setScreenSize(width, height);
        const float room = engine::Toasts::maxLineWidth(width, height);
        // The margins must take more than a tenth of the width: a line has to stay below 486
        // pixels on the 540 screen and 324 on the 360 one.
        EXPECT_LT(room, static_cast<float>(width) * 0.9f);
        const int size = engine::Toasts::pixelSize(height);
        for (const std::string& text : texts) {
            SCOPED_TRACE(text + " on " + std::to_string(width) + " x " + std::to_string(height));
            // A new Toasts for each text, so no earlier notice can be among the lines; `lines` is
            // a reference and is used while this object lives.
            engine::Toasts toasts;
            toasts.show(text);
            const std::vector<std::string>& lines = toasts.lines(camera, *backend_);
            ASSERT_FALSE(lines.empty());
            EXPECT_LE(lines.size(), 3u);
            std::string joined;
            for (const std::string& line : lines) {
                // Measured at the size pixelSize() gives for this screen height, with the backend
                // that lines() wrapped with.
                EXPECT_LE(backend_->textWidth(line, size), room) << line;
                // Wrapping breaks at spaces, so joining the lines with one space must restore the
                // text exactly; a lost word, an ellipsis or a split word would show.
                joined += (joined.empty() ? "" : " ") + line;
            }
            EXPECT_EQ(joined, text) << "shown whole, nothing cut";
        }
        engine::Toasts toasts;
        toasts.show(longest);
        // Guards the loop above: if no text ever wrapped, the three-line limit and the joining
        // would prove nothing.
        EXPECT_GE(toasts.lines(camera, *backend_).size(), 2u) << "the longest needs wrapping: " << longest;
    }
}

}  // namespace
}  // namespace orchard::sdl
