/*
 * Gives the level list tests their comparison, text form, sample data and byte patching. The
 * sample list starts from the default table and adds values that a careless comparison or
 * conversion would lose, such as -0.0, which is why floats are compared and printed by their bits.
 * Records and Fruits passed in as expected or to be printed must not be null.
 */
#include "LevelTestSupport.h"

#include <bit>
#include <cstdio>
#include <limits>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "game/levels/DefaultLevels.h"

namespace orchard::game::testing {

void expectSameRecords(const LevelList& expected, const LevelList& actual) {
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const LevelRecord& e = *expected[i];
        const LevelRecord& a = *actual[i];
        SCOPED_TRACE("record " + std::to_string(i + 1));
        EXPECT_EQ(e.level, a.level);
        EXPECT_EQ(e.targetScore, a.targetScore);
        // Compares bits because == would take -0.0 for 0.0 and would call a NaN different from
        // itself, which a damaged file can produce.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(e.timeLimit), std::bit_cast<std::uint32_t>(a.timeLimit));
        ASSERT_TRUE(a.fruitKinds);
        EXPECT_EQ(*e.fruitKinds, *a.fruitKinds);
        EXPECT_EQ(e.frozenPieces, a.frozenPieces);
        EXPECT_EQ(e.power1Pieces, a.power1Pieces);
        EXPECT_EQ(e.power2Pieces, a.power2Pieces);
        EXPECT_EQ(e.power3Pieces, a.power3Pieces);
        EXPECT_EQ(e.stars, a.stars);
        EXPECT_EQ(e.locked, a.locked);
        EXPECT_EQ(e.highScore, a.highScore);
    }
}

std::string canonicalText(const LevelList& records) {
    // Collects addresses, not contents: two records with equal but separate arrays count as 2, and
    // with one shared array as 1.
    std::set<const FruitSet*> distinct;
    for (const auto& record : records) {
        distinct.insert(record->fruitKinds.get());
    }
    std::ostringstream text;
    text << "count=" << records.size() << " distinctFruits=" << distinct.size() << '\n';
    for (const auto& record : records) {
        char bits[16];
        std::snprintf(bits, sizeof bits, "%08x", std::bit_cast<std::uint32_t>(record->timeLimit));
        const FruitSet& f = *record->fruitKinds;
        text << "Level=" << record->level << " TargetScore=" << record->targetScore << " LimitTime=" << bits
             << " Fruits=" << f[0] << ',' << f[1] << ',' << f[2] << ',' << f[3] << ',' << f[4]
             << " Freeze=" << record->frozenPieces << " Power1=" << record->power1Pieces
             << " Power2=" << record->power2Pieces << " Power3=" << record->power3Pieces << " Stars=" << record->stars
             << " Locked=" << (record->locked ? 1 : 0) << " HightScore=" << record->highScore << '\n';
    }
    return text.str();
}

LevelList levelsWithProgress() {
    LevelList records = buildDefaultLevels();
    const int stars[] = {3, 2, 1, 3, 2, 1};
    // Level i + 1 is won and the one after it unlocked, so levels 2 to 7 end up open. Scores
    // exceed the target by 37 for the first level up to 222 for the sixth.
    for (int i = 0; i < 6; ++i) {
        LevelRecord& won = *records[static_cast<std::size_t>(i)];
        won.stars = stars[i];
        won.highScore = won.targetScore + 37 * (i + 1);
        records[static_cast<std::size_t>(i) + 1]->locked = false;
    }
    records[80]->timeLimit = -0.0f;
    records[81]->timeLimit = 0.1f;
    records[82]->targetScore = std::numeric_limits<std::int32_t>::min();
    records[83]->highScore = std::numeric_limits<std::int32_t>::max();
    *records[83]->fruitKinds = {8, 7, 6, 5, 4};
    return records;
}

std::string patched(std::string bytes, std::string_view from, std::string_view to, int occurrence) {
    std::size_t at = bytes.find(from);
    for (int i = 0; i < occurrence && at != std::string::npos; ++i) {
        // Moves on by one byte, not by the pattern's length, so overlapping appearances count
        // separately.
        at = bytes.find(from, at + 1);
    }
    if (at == std::string::npos) {
        ADD_FAILURE() << "pattern to patch not found";
        return bytes;
    }
    return bytes.replace(at, from.size(), to);
}

}  // namespace orchard::game::testing
