// The browser build's opener: the page opens the URL (a mailto link goes to
// the phone's mail app) in a new tab, which gets no hold on the game's page
// (noopener); there is no desktop opener to start. With noopener the browser
// tells nothing of the new tab, so only a call that throws counts as failed.
#include <emscripten.h>

#include "platform/UrlOpener.h"

namespace orchard::platform {
namespace {

// clang-format off
EM_JS(int, orchardOpenInTab, (const char* url), {
    try {
        window.open(UTF8ToString(url), "_blank", "noopener");
        return 1;
    } catch (error) {
        console.info("orchard: the link did not open: " + error);
        return 0;
    }
});
// clang-format on

UrlOpener& current() {
    static UrlOpener opener = openWithDesktop;
    return opener;
}

}  // namespace

bool openWithDesktop(const std::string& url) { return orchardOpenInTab(url.c_str()) != 0; }

const UrlOpener& urlOpener() { return current(); }

void setUrlOpener(UrlOpener opener) { current() = opener ? std::move(opener) : UrlOpener(openWithDesktop); }

}  // namespace orchard::platform
