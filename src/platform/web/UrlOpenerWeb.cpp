// The browser build's opener: the page opens the URL (a mailto link goes to
// the phone's mail app) in a new tab; there is no desktop opener to start.
#include <emscripten.h>

#include "platform/UrlOpener.h"

namespace orchard::platform {
namespace {

EM_JS(int, orchardOpenInTab, (const char* url), { return window.open(UTF8ToString(url), "_blank") ? 1 : 0; });

UrlOpener& current() {
    static UrlOpener opener = openWithDesktop;
    return opener;
}

}  // namespace

bool openWithDesktop(const std::string& url) { return orchardOpenInTab(url.c_str()) != 0; }

const UrlOpener& urlOpener() { return current(); }

void setUrlOpener(UrlOpener opener) { current() = opener ? std::move(opener) : UrlOpener(openWithDesktop); }

}  // namespace orchard::platform
