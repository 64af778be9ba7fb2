#pragma once
// Breaking a text into lines that fit a width, for notices whose length the
// screen does not know in advance.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orchard::engine {

/// The width in pixels of one line of UTF-8 text, as the front end draws it.
using LineWidth = std::function<float(std::string_view line)>;

/// Breaks UTF-8 `text` into at most `maxLines` lines (at least 1), each no
/// wider than `maxWidth` by `width`: at spaces and at '\n'; a word wider than
/// a line is broken between characters. When the text needs more lines, the
/// last one kept ends in "…". Only a single character wider than `maxWidth`
/// can make a line wider. Empty text gives no lines.
std::vector<std::string> wrapText(std::string_view text, float maxWidth, int maxLines, const LineWidth& width);

/// Characters (UTF-8 code points) in `text`.
std::size_t characterCount(std::string_view text);

}  // namespace orchard::engine
