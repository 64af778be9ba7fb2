/*
 * Holds readWrittenLayout, which returns a list or nothing, against the graph-based decoder. It
 * must accept whatever the encoder writes, may turn down other legal forms, and must agree with
 * the graph whenever it does accept. Input comes from the encoder, from the styled writer, and
 * from an encoded file that is cut short or has one byte replaced.
 */
#include "game/levels/LevelListDirectReader.h"

#include <random>

#include <gtest/gtest.h>

#include "game/levels/DefaultLevels.h"
#include "game/levels/LevelListCodec.h"
#include "game/levels/NrbfError.h"
#include "LevelTestSupport.h"
#include "StyledStreamWriter.h"

namespace orchard::game {
namespace {

using testing::NullStyle;
using testing::StreamStyle;

// Makes lists of any length, beyond the 84 default levels too. Record i has level i + 1 and i as
// its fifth fruit entry, so a record or array that lands in the wrong place shows up in the
// comparison.
LevelList numberedLevels(std::size_t count) {
    LevelList records;
    for (std::size_t i = 0; i < count; ++i) {
        auto record = std::make_shared<LevelRecord>();
        record->level = static_cast<std::int32_t>(i) + 1;
        *record->fruitKinds = {1, 2, 3, 4, static_cast<std::int32_t>(i)};
        records.push_back(record);
    }
    return records;
}

TEST(LevelListDirectReader, ReadsEveryListWeWriteEachRecordAndFruitsItsOwnObject) {
    const LevelList lists[] = {
        {}, numberedLevels(1), buildDefaultLevels(), testing::levelsWithProgress(), numberedLevels(300)};
    for (const LevelList& records : lists) {
        SCOPED_TRACE(std::to_string(records.size()) + " records");
        const std::optional<LevelList> read = readWrittenLayout(encodeLevelList(records));
        ASSERT_TRUE(read.has_value());
        ASSERT_NO_FATAL_FAILURE(testing::expectSameRecords(records, *read));
        // Sharing takes at least two records. In longer lists the first record and its Fruits are
        // set to -7, and a later record that shared either object would now show that value.
        if (read->size() < 2) continue;
        (*read)[0]->level = -7;
        (*read)[0]->fruitKinds->at(0) = -7;
        for (std::size_t i = 1; i < read->size(); ++i) {
            ASSERT_EQ((*read)[i]->level, records[i]->level);
            ASSERT_EQ((*read)[i]->fruitKinds->at(0), records[i]->fruitKinds->at(0));
        }
    }
}

TEST(LevelListDirectReader, LeavesTheOtherLegalFormsToTheGraphWhichReadsThemAlike) {
    const struct {
        StreamStyle style;
        // Whether readWrittenLayout should return a list for the style; false means that it
        // returns nothing and the stream is left to the graph.
        bool direct;
    } cases[] = {
        {{.name = "as the runtime's formatter writes it"}, true},
        {{.name = "nulls one by one", .nulls = NullStyle::EachOnItsOwn}, true},
        {{.name = "null runs with 32-bit counts", .nulls = NullStyle::Int32Counts}, true},
        {{.name = "other list class and library names", .listClass = "List", .library = "Game"}, true},
        {{.name = "without member types", .memberTypes = false}, false},
        {{.name = "objects written inline", .inlineObjects = true}, false},
        {{.name = "objects before the objects referring to them", .referredFirst = true}, false},
        {{.name = "a class description in every record", .descriptionPerRecord = true}, false},
        {{.name = "Fruits as general arrays", .fruitsAsBinaryArray = true}, false},
        {{.name = "library written after its first use", .libraryLate = true}, false},
        {{.name = "sparse large ids", .idStep = 1000}, false},
        {{.name = "Fruits of six entries", .fruitsLength = 6}, false},
    };
    const LevelList records = testing::levelsWithProgress();
    for (const auto& c : cases) {
        for (const std::int32_t capacity : {84, 400}) {
            SCOPED_TRACE(std::string(c.style.name) + ", capacity " + std::to_string(capacity));
            const std::string bytes = testing::writeStyled(records, capacity, c.style);
            const std::optional<LevelList> direct = readWrittenLayout(bytes);
            EXPECT_EQ(direct.has_value(), c.direct);
            if (direct) {
                ASSERT_NO_FATAL_FAILURE(testing::expectSameRecords(records, *direct));
            }
            // Fruits of six entries are left out, because the decoder requires exactly 5 and would
            // reject the stream.
            if (c.style.fruitsLength == 5) {
                ASSERT_NO_FATAL_FAILURE(testing::expectSameRecords(records, decodeLevelList(bytes)));
            }
        }
    }
}

// Whatever the direct pass accepts, the graph reads the same; a cut-short file
// it never accepts.
TEST(LevelListDirectReader, AgreesWithTheGraphOnDamagedFiles) {
    LevelList original = testing::levelsWithProgress();
    // Keeps the won levels and drops the extreme values at indices 80 to 83. The 70 records are
    // written with 128 slots, so the damage can also hit the null run behind them.
    original.resize(70);
    const std::string file = encodeLevelList(original);
    for (std::size_t length = 0; length < file.size(); ++length) {
        ASSERT_FALSE(readWrittenLayout(std::string_view(file).substr(0, length)).has_value()) << length;
    }
    // The fixed seed repeats the same damage on each run with the same standard library, so a
    // round number in a failure can be reproduced.
    std::mt19937 random(20251223);
    std::uniform_int_distribution<std::size_t> position(0, file.size() - 1);
    // Draws int and casts later, because the standard does not allow character types as the result
    // type of this distribution.
    std::uniform_int_distribution<int> byte(0, 255);
    // Counts both outcomes, since the loop would also pass if each file were refused and nothing
    // compared.
    int direct = 0;
    int refused = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string damaged = file;
        damaged[position(random)] = static_cast<char>(byte(random));
        const std::optional<LevelList> read = readWrittenLayout(damaged);
        if (!read) {
            ++refused;
            continue;
        }
        ++direct;
        SCOPED_TRACE("round " + std::to_string(round));
        // Calls the graph decoder by name, so the direct result is compared with the other route.
        // If the graph throws on a file that the direct pass accepted, the exception fails the
        // test.
        ASSERT_NO_FATAL_FAILURE(testing::expectSameRecords(decodeLevelListGraph(damaged), *read));
    }
    // Most changes land in values, which stay in the layout; some break it.
    EXPECT_GT(direct, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace orchard::game
