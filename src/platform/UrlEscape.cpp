/*
 * Escapes text byte by byte, so a multi-byte UTF-8 character becomes several escapes in a row.
 */
#include "platform/UrlEscape.h"

namespace orchard::platform {

std::string escapeUrl(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Without the unsigned cast a UTF-8 byte could be negative and index outside kHex; 0xC3
        // splits into 12 and 3, giving %C3.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += c;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

}  // namespace orchard::platform
