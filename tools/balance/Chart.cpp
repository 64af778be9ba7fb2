/*
 * Collects the levels and strategies present in the summaries, derives the drawing's size and
 * scales from them, then streams the SVG layer by layer: shading, grids and labels, bars with
 * score lines, legend. SVG paints later elements over earlier ones, so the order of writing is
 * also the stacking order. Levels are placed by their rank among those given, not by number, so 1,
 * 5 and 10 stand side by side.
 */
#include "Chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>
#include <set>
#include <string>

namespace orchard::balance {

namespace {

// Layout in SVG units, with y growing downwards: each level gets a column kStep wide, and each of
// the two panels is kPanel tall.
constexpr double kLeft = 60;
constexpr double kRight = 20;
constexpr double kTop = 30;
constexpr double kPanel = 160;
constexpr double kGap = 50;
constexpr double kStep = 11;

const char* colourOf(autoplay::Strategy strategy) {
    switch (strategy) {
    case autoplay::Strategy::Greedy:
        return "#2f7d32";
    case autoplay::Strategy::Powers:
        return "#1565c0";
    case autoplay::Strategy::Hasty:
        return "#e65100";
    }
    return "#000000";
}

// One decimal is enough for a coordinate: 346.67 becomes "346.7".
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

}  // namespace

void writeChart(std::ostream& out, const std::vector<LevelSummary>& summaries) {
    std::set<int> levelSet;
    std::set<autoplay::Strategy> strategies;
    // Starting at 1 keeps the target line inside the lower panel when every median is below its
    // target, and keeps the scale's divisor above 0.
    double highestShare = 1.0;
    for (const LevelSummary& s : summaries) {
        levelSet.insert(s.level);
        strategies.insert(s.strategy);
        if (s.targetScore > 0) highestShare = std::max(highestShare, s.medianScore / s.targetScore);
    }
    const std::vector<int> levels(levelSet.begin(), levelSet.end());
    std::map<int, std::size_t> column;
    // Levels 3, 7 and 12 get columns 0, 1 and 2; the set has already sorted them and dropped
    // duplicates.
    for (std::size_t i = 0; i < levels.size(); ++i) column[levels[i]] = i;
    const std::vector<int> unwon = unwonLevels(summaries);
    // The share axis in whole steps of 100 %, so the target line falls on a grid line.
    const double shareTop = std::ceil(highestShare);
    // Without levels the drawing is still one column wide; 84 levels give 60 + 20 + 11 * 84 =
    // 1004.
    const double width = kLeft + kRight + kStep * static_cast<double>(std::max<std::size_t>(levels.size(), 1));
    // 30 + 2 * 160 + 50 + 40 = 440; the last 40 hold the level numbers and the legend.
    const double height = kTop + 2 * kPanel + kGap + 40;
    const double top2 = kTop + kPanel + kGap;
    // Two units of each column stay free as a gap between levels: three strategies get bars 3
    // wide, a single one a bar 9 wide.
    const double barWidth = (kStep - 2) / static_cast<double>(std::max<std::size_t>(strategies.size(), 1));
    // Pass only levels found in the summaries: operator[] would add an unknown one at column 0.
    const auto x = [&](int level) { return kLeft + kStep * static_cast<double>(column[level]); };

    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << number(width) << "\" height=\"" << number(height)
        << "\" viewBox=\"0 0 " << number(width) << " " << number(height)
        << "\" font-family=\"sans-serif\" font-size=\"11\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    // Shading comes before grid and bars, so that it lies beneath them in both panels.
    for (const int level : unwon)
        for (const double panelTop : {kTop, top2})
            out << "<rect x=\"" << number(x(level)) << "\" y=\"" << number(panelTop) << "\" width=\"" << number(kStep)
                << "\" height=\"" << number(kPanel) << "\" fill=\"#fde0dc\"/>\n";
    // Grid lines and axis labels of both panels.
    for (int i = 0; i <= 4; ++i) {
        const double y = kTop + kPanel - kPanel * i / 4.0;
        out << "<line x1=\"" << kLeft << "\" x2=\"" << number(width - kRight) << "\" y1=\"" << number(y) << "\" y2=\""
            << number(y) << "\" stroke=\"#dddddd\"/>\n"
            << "<text x=\"" << kLeft - 6 << "\" y=\"" << number(y + 4) << "\" text-anchor=\"end\">" << 25 * i
            << " %</text>\n";
    }
    // At most about six labelled lines, in whole steps of 100 %; the target's own line dashed.
    const int shareStep = shareTop <= 6 ? 1 : shareTop <= 12 ? 2 : shareTop <= 30 ? 5 : 10;
    // With shareTop 3, the target (share 1) lies at 240 + 160 - 160 / 3 = 346.7.
    const auto shareY = [&](double share) { return top2 + kPanel - kPanel * share / shareTop; };
    for (int i = 0; i <= static_cast<int>(shareTop); i += shareStep)
        out << "<line x1=\"" << kLeft << "\" x2=\"" << number(width - kRight) << "\" y1=\"" << number(shareY(i))
            << "\" y2=\"" << number(shareY(i)) << "\" stroke=\"#dddddd\"/>\n"
            << "<text x=\"" << kLeft - 6 << "\" y=\"" << number(shareY(i) + 4) << "\" text-anchor=\"end\">" << 100 * i
            << " %</text>\n";
    // Drawn apart from the grid, because a step of 2 or more skips the 100 % line.
    out << "<line x1=\"" << kLeft << "\" x2=\"" << number(width - kRight) << "\" y1=\"" << number(shareY(1))
        << "\" y2=\"" << number(shareY(1)) << "\" stroke=\"#333333\" stroke-dasharray=\"4 3\"/>\n";
    out << "<text x=\"" << kLeft << "\" y=\"" << kTop - 10 << "\">Win rate by level</text>\n"
        << "<text x=\"" << kLeft << "\" y=\"" << number(top2 - 10)
        << "\">Median score / target score (dashed: the target)</text>\n";
    // Numbers under every column would overlap, so the first level and the multiples of 5 carry
    // one: levels 3 to 12 show 3, 5 and 10.
    for (const int level : levels)
        if (level % 5 == 0 || level == levels.front())
            out << "<text x=\"" << number(x(level) + kStep / 2) << "\" y=\"" << number(top2 + kPanel + 14)
                << "\" text-anchor=\"middle\">" << level << "</text>\n";

    // Position of the strategy within a column and within the legend, so bars and legend entries
    // run in the same order.
    std::size_t slot = 0;
    for (const autoplay::Strategy strategy : strategies) {
        std::string share;
        // The score line joins its points in the order of the summaries; it runs from left to
        // right because summarise sorts by level.
        for (const LevelSummary& s : summaries) {
            if (s.strategy != strategy) continue;
            // A win rate of 0.25 gives a bar 40 high, whose top edge is at 190 - 40 = 150.
            const double barHeight = kPanel * s.winRate();
            out << "<rect x=\"" << number(x(s.level) + 1 + barWidth * static_cast<double>(slot)) << "\" y=\""
                << number(kTop + kPanel - barHeight) << "\" width=\"" << number(barWidth) << "\" height=\""
                << number(barHeight) << "\" fill=\"" << colourOf(strategy) << "\"/>\n";
            // A level without a target has no share; the line passes straight from its left
            // neighbour to its right one.
            if (s.targetScore > 0)
                share += (share.empty() ? "" : " ") + number(x(s.level) + kStep / 2) + "," +
                         number(shareY(s.medianScore / s.targetScore));
        }
        out << "<polyline points=\"" << share << "\" fill=\"none\" stroke=\"" << colourOf(strategy)
            << "\" stroke-width=\"1.5\"/>\n";
        const double legendX = kLeft + 120.0 * static_cast<double>(slot);
        out << "<rect x=\"" << number(legendX) << "\" y=\"" << number(height - 18)
            << "\" width=\"10\" height=\"10\" fill=\"" << colourOf(strategy) << "\"/>\n"
            << "<text x=\"" << number(legendX + 14) << "\" y=\"" << number(height - 9) << "\">"
            << autoplay::nameOf(strategy) << "</text>\n";
        ++slot;
    }
    // After the loop `slot` equals the number of strategies, which puts this entry just right of
    // the last one.
    if (!unwon.empty())
        out << "<rect x=\"" << number(kLeft + 120.0 * static_cast<double>(slot)) << "\" y=\"" << number(height - 18)
            << "\" width=\"10\" height=\"10\" fill=\"#fde0dc\"/>\n"
            << "<text x=\"" << number(kLeft + 120.0 * static_cast<double>(slot) + 14) << "\" y=\"" << number(height - 9)
            << "\">no strategy wins</text>\n";
    out << "</svg>\n";
}

}  // namespace orchard::balance
