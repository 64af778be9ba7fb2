/*
 * Wraps greedily: wrapText cuts the text at spaces and newlines and feeds each word to a
 * LineBreaker, which measures the grown line with the caller's width function and starts a new
 * line when it is too wide. Cuts inside a word fall between UTF-8 characters. The line limit is
 * applied last, once all lines exist.
 */
#include "engine/TextWrap.h"

#include <algorithm>

namespace orchard::engine {
namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

// A UTF-8 continuation byte has the top bits 10: in "é" (C3 A9) only A9 matches.
bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

/// Bytes of the first character of non-empty `text`.
std::size_t firstCharacterLength(std::string_view text) {
    std::size_t length = 1;
    while (length < text.size() && continuesCharacter(text[length])) ++length;
    return length;
}

/// Length of `text` without its last character.
std::size_t withoutLastCharacter(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && continuesCharacter(text[end - 1])) --end;
    return end > 0 ? end - 1 : 0;
}

class LineBreaker {
public:
    LineBreaker(float maxWidth, const LineWidth& width) : maxWidth_(maxWidth), width_(width) {}

    void addWord(std::string_view word) {
        while (!word.empty()) {
            const std::string joined = line_.empty() ? std::string(word) : line_ + " " + std::string(word);
            if (width_(joined) <= maxWidth_) {
                line_ = joined;
                return;
            }
            // The word did not fit behind the others, so it is tried again on an empty line before
            // it is broken up.
            if (!line_.empty()) {
                endLine();
                continue;
            }
            // A word wider than a whole line: as many characters as fit, at least one.
            std::size_t fits = firstCharacterLength(word);
            while (fits < word.size()) {
                const std::size_t next = fits + firstCharacterLength(word.substr(fits));
                if (width_(word.substr(0, next)) > maxWidth_) break;
                fits = next;
            }
            line_ = std::string(word.substr(0, fits));
            word.remove_prefix(fits);
            // The last piece stays open, so the next word can still join it.
            if (!word.empty()) endLine();
        }
    }

    void endLine() {
        lines_.push_back(std::move(line_));
        line_.clear();
    }

    std::vector<std::string> finish() {
        if (!line_.empty()) endLine();
        return std::move(lines_);
    }

private:
    float maxWidth_;
    // Held by reference: the width function must outlive the breaker.
    const LineWidth& width_;
    std::string line_;
    std::vector<std::string> lines_;
};

}  // namespace

std::size_t characterCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !continuesCharacter(c); }));
}

std::vector<std::string> wrapText(std::string_view text, float maxWidth, int maxLines, const LineWidth& width) {
    LineBreaker breaker(maxWidth, width);
    std::size_t start = 0;
    bool lineHasWords = false;
    // The index runs one past the end so that the last word is flushed like the others.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ' ' && text[i] != '\n') continue;
        if (i > start) {
            breaker.addWord(text.substr(start, i - start));
            lineHasWords = true;
        }
        // A newline ends only a line that has words, so "a\n\nb" gives two lines and no blank one.
        if (i < text.size() && text[i] == '\n' && lineHasWords) {
            breaker.endLine();
            lineHasWords = false;
        }
        start = i + 1;
    }
    std::vector<std::string> lines = breaker.finish();
    const auto kept = static_cast<std::size_t>(std::max(1, maxLines));
    if (lines.size() <= kept) return lines;
    lines.resize(kept);
    // The ellipsis is measured together with the line, and whole characters are dropped until both
    // fit or the line is empty.
    std::string& last = lines.back();
    while (!last.empty() && width(last + std::string(kEllipsis)) > maxWidth) last.resize(withoutLastCharacter(last));
    while (!last.empty() && last.back() == ' ') last.pop_back();
    last += kEllipsis;
    return lines;
}

}  // namespace orchard::engine
