/*
 * Checks a mail and turns it into the text that goes on the wire. messageProblem must accept the
 * message first: composeMail pastes addresses and subject straight into header lines and relies on
 * them holding no line breaks. The subject goes through encodedSubject, which cuts non-ASCII text
 * into base64 words, while the body goes out as it is apart from its line ends. The Message-ID is
 * passed in separately, made by newMessageId or messageIdFor.
 */
#include "platform/mail/MailMessage.h"

#include <array>
#include <ctime>
#include <random>

namespace orchard::platform::mail {
namespace {

constexpr std::size_t kMaxAddressBytes = 254;
constexpr std::size_t kMaxSubjectBytes = 200;
// 45 bytes become 60 base64 characters: an encoded word stays under 76.
constexpr std::size_t kEncodedChunkBytes = 45;

// Bytes from 0x80 up are not control characters here, so UTF-8 text passes the checks.
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// Packs three bytes into 24 bits and writes them as four 6-bit digits, padding a short last group
// with '='. A lone "M" (0x4D) gives the digits 19 and 16, so "TQ==".
std::string base64(std::string_view bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
        if (left > 1) value |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (left > 2) value |= static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[(value >> 18) & 63];
        out += kDigits[(value >> 12) & 63];
        out += left > 1 ? kDigits[(value >> 6) & 63] : '=';
        out += left > 2 ? kDigits[value & 63] : '=';
    }
    return out;
}

/// Splits before a UTF-8 continuation byte never, so each encoded word holds whole characters.
std::size_t chunkEnd(std::string_view text, std::size_t start) {
    // If a two-byte character lies at offsets 44 and 45, the end moves back from 45 to 44 and the
    // character opens the next word.
    std::size_t end = std::min(start + kEncodedChunkBytes, text.size());
    while (end > start && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    // A chunk made only of continuation bytes would step back to its start; taking the full chunk
    // instead keeps the loop in encodedSubject moving forward.
    return end > start ? end : std::min(start + kEncodedChunkBytes, text.size());
}

// Formats in UTC, which is why the offset is a fixed +0000. The name tables keep day and month in
// English whatever the locale.
std::string rfc5322Date(std::chrono::system_clock::time_point date) {
    static constexpr std::array<const char*, 7> kDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t seconds = std::chrono::system_clock::to_time_t(date);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d +0000",
                  kDays[static_cast<std::size_t>(utc.tm_wday)], utc.tm_mday,
                  kMonths[static_cast<std::size_t>(utc.tm_mon)], utc.tm_year + 1900, utc.tm_hour, utc.tm_min,
                  utc.tm_sec);
    return text;
}

}  // namespace

std::optional<std::string> addressProblem(std::string_view address) {
    if (address.empty()) return "the address is empty";
    if (address.size() > kMaxAddressBytes) return "the address is longer than 254 bytes";
    for (const char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        if (isControl(byte) || c == ' ' || c == '<' || c == '>')
            return "the address holds a character not allowed in it";
    }
    // The last '@' splits the address, so "a@b@c" passes with "c" as its domain; messageIdFor
    // splits the same way.
    const std::size_t at = address.rfind('@');
    if (at == std::string_view::npos || at == 0 || at + 1 == address.size())
        return "the address needs text on both sides of '@'";
    return std::nullopt;
}

std::optional<std::string> messageProblem(const MailMessage& message) {
    if (auto problem = addressProblem(message.from)) return "sender: " + *problem;
    if (auto problem = addressProblem(message.to)) return "recipient: " + *problem;
    if (message.subject.size() > kMaxSubjectBytes) return "subject: longer than 200 bytes";
    for (const char c : message.subject) {
        if (isControl(static_cast<unsigned char>(c))) return "subject: holds a control character";
    }
    for (const char c : message.body) {
        if (c != '\t' && c != '\r' && c != '\n' && isControl(static_cast<unsigned char>(c)))
            return "body: holds a control character";
    }
    // An empty Message-ID passes, since it asks for a fresh one to be made when the mail is sent.
    for (const char c : message.messageId) {
        if (isControl(static_cast<unsigned char>(c)) || c == ' ' || c == '<' || c == '>')
            return "Message-ID: holds a character not allowed in it";
    }
    return std::nullopt;
}

std::string encodedSubject(std::string_view subject) {
    bool ascii = true;
    for (const char c : subject) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) return std::string(subject);
    std::string out;
    for (std::size_t start = 0; start < subject.size();) {
        const std::size_t end = chunkEnd(subject, start);
        // The line break plus a blank folds the header; mail readers drop that white space between
        // two encoded words, so the text joins up again.
        if (!out.empty()) out += "\r\n ";
        // The markers add 12 characters to at most 60 of base64, so a word is at most 72 long.
        out += "=?UTF-8?B?" + base64(subject.substr(start, end - start)) + "?=";
        start = end;
    }
    return out;
}

std::string composeMail(const MailMessage& message, std::chrono::system_clock::time_point date,
                        std::string_view messageId) {
    std::string mail;
    mail += "From: <" + message.from + ">\r\n";
    mail += "To: <" + message.to + ">\r\n";
    mail += "Subject: " + encodedSubject(message.subject) + "\r\n";
    mail += "Date: " + rfc5322Date(date) + "\r\n";
    mail += "Message-ID: <" + std::string(messageId) + ">\r\n";
    mail += "MIME-Version: 1.0\r\n";
    mail += "Content-Type: text/plain; charset=UTF-8\r\n";
    mail += "Content-Transfer-Encoding: 8bit\r\n";
    // The empty line ends the headers; what follows is body.
    mail += "\r\n";
    for (std::size_t i = 0; i < message.body.size(); ++i) {
        const char c = message.body[i];
        // The CR of a CRLF is skipped and its LF writes the pair, so no line end is doubled. A
        // lone CR or LF also becomes CRLF: "a\r\nb\rc" is sent as "a\r\nb\r\nc".
        if (c == '\r' && i + 1 < message.body.size() && message.body[i + 1] == '\n') continue;
        if (c == '\n' || c == '\r') {
            mail += "\r\n";
        } else {
            mail += c;
        }
    }
    // Added even when the body already ends its last line, so the mail text always ends in CRLF.
    mail += "\r\n";
    return mail;
}

std::string newMessageId(std::string_view from) {
    std::random_device source;
    char text[40];
    // Three values of eight hex digits make 24 characters, which fit the buffer with the closing
    // null.
    std::snprintf(text, sizeof text, "%08x%08x%08x", source(), source(), source());
    return messageIdFor(text, from);
}

std::string messageIdFor(std::string_view unique, std::string_view from) {
    const std::size_t at = from.rfind('@');
    return std::string(unique) + "@" +
           std::string(at == std::string_view::npos ? "orchard.invalid" : from.substr(at + 1));
}

}  // namespace orchard::platform::mail
