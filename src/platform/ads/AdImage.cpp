#include "platform/ads/AdImage.h"

namespace orchard::platform::ads {
namespace {

void skipSpace(std::string_view& text) {
    while (!text.empty() &&
           (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n'))
        text.remove_prefix(1);
}

/// Drops the prologue item starting at `open` up to and including `close`;
/// false when `text` does not start with `open` or it never ends.
bool skipItem(std::string_view& text, std::string_view open, std::string_view close) {
    if (!text.starts_with(open)) return false;
    const std::size_t end = text.find(close, open.size());
    if (end == std::string_view::npos) return false;
    text.remove_prefix(end + close.size());
    return true;
}

}  // namespace

bool looksLikeSvg(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    while (true) {
        skipSpace(text);
        if (!skipItem(text, "<?", "?>") && !skipItem(text, "<!--", "-->") && !skipItem(text, "<!DOCTYPE", ">")) break;
    }
    if (!text.starts_with("<svg") || text.size() < 5) return false;
    const char after = text[4];
    return after == ' ' || after == '\t' || after == '\r' || after == '\n' || after == '>' || after == '/';
}

std::string downloadedSpriteName(const std::string& id) { return "ad_download:" + id; }

}  // namespace orchard::platform::ads
