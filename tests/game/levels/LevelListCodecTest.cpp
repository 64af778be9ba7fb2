/*
 * Checks the encoder and decoder of level lists together and apart. Round trips compare records
 * field by field, and the written array length is read from the parsed graph. Sharing and most
 * error cases start from an encoded stream in which a few bytes are patched, so they depend on the
 * object ids and field order the encoder produces. Streams from a second, configurable writer show
 * that decoding does not hang on the encoder's own choices.
 */
#include "game/levels/LevelListCodec.h"

#include <gtest/gtest.h>

#include "game/levels/DefaultLevels.h"
#include "game/levels/NrbfError.h"
#include "game/levels/NrbfReader.h"
#include "LevelTestSupport.h"
#include "StreamBytes.h"
#include "StyledStreamWriter.h"

namespace orchard::game {
namespace {

using nrbf::LevelListTypeError;
using nrbf::RecordType;
using testing::StreamStyle;

// Works for counts up to 84; a larger one would make resize append null records.
LevelList firstLevels(std::size_t count) {
    LevelList records = buildDefaultLevels();
    records.resize(count);
    return records;
}

// Follows the root object's first member, a reference to _items, to the array it names. The result
// refers into the graph, which must outlive it; a graph of another shape makes std::get throw.
const nrbf::ArrayObject& itemsOf(const nrbf::Graph& graph) {
    const auto& list = std::get<nrbf::ClassObject>(graph.object(graph.rootId));
    return std::get<nrbf::ArrayObject>(graph.object(std::get<nrbf::ObjectRef>(list.members[0]).id));
}

TEST(LevelListCodec, DefaultTableReadsBackEqualWithLevelsOneTo84InOrder) {
    const LevelList written = buildDefaultLevels();
    const LevelList read = decodeLevelList(encodeLevelList(written));

    // A fatal failure inside the helper returns only from the helper. The macro ends the test as
    // well, so the loop below never indexes a list of the wrong size.
    ASSERT_NO_FATAL_FAILURE(testing::expectSameRecords(written, read));
    ASSERT_EQ(read.size(), 84u);
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i]->level, static_cast<std::int32_t>(i) + 1);
    }
}

TEST(LevelListCodec, WritesItemsAsLongAsAListGrownByAppendingAndReadsOnlySizeRecords) {
    // Capacity starts at 4 and doubles until the records fit: 5 records need 8 slots, 84 go
    // through 64 to 128, and 300 go through 256 to 512. An empty list has no slots at all.
    const struct {
        std::size_t size;
        std::int64_t capacity;
    } cases[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {84, 128}, {300, 512}};
    for (const auto& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size));
        LevelList records;
        for (std::size_t i = 0; i < c.size; ++i) {
            auto record = std::make_shared<LevelRecord>();
            record->level = static_cast<std::int32_t>(i) + 1;
            records.push_back(record);
        }
        const std::string bytes = encodeLevelList(records);

        const nrbf::Graph graph = nrbf::readGraph(bytes);
        const nrbf::ArrayObject& items = itemsOf(graph);
        // The length counts the empty slots too, while elements stops at the last record: for 84
        // records, length 128 but 84 elements.
        EXPECT_EQ(items.length, c.capacity);
        EXPECT_EQ(items.elements.size(), c.size);
        ASSERT_NO_FATAL_FAILURE(testing::expectSameRecords(records, decodeLevelList(bytes)));
    }
}

TEST(LevelListCodec, WritesEveryRecordItsOwnFruitsArrayEvenWhenShared) {
    LevelList records = firstLevels(3);
    // Copies the pointer, so two records now hold one array. The write to the first array after
    // decoding must not reach the second, whose first entry stays 1.
    records[1]->fruitKinds = records[0]->fruitKinds;

    const LevelList read = decodeLevelList(encodeLevelList(records));

    EXPECT_NE(read[0]->fruitKinds, read[1]->fruitKinds);
    read[0]->fruitKinds->at(0) = 99;
    EXPECT_EQ(read[1]->fruitKinds->at(0), 1);
}

TEST(LevelListCodec, KeepsObjectsThatTheStreamSharesShared) {
    // Two records: ids 4 and 5, their Fruits 6 and 7. Point the second slot at the
    // first record and the first record's Fruits at the second's array.
    std::string bytes = encodeLevelList(firstLevels(2));
    // A reference is the byte 09 followed by the id in four little-endian bytes, so this turns a
    // reference to 5 into one to 4. The explicit length is needed because a plain literal would
    // end at its first zero byte.
    bytes = testing::patched(bytes, std::string("\x09\x05\x00\x00\x00", 5), std::string("\x09\x04\x00\x00\x00", 5));
    const LevelList sharedRecord = decodeLevelList(bytes);
    EXPECT_EQ(sharedRecord[0], sharedRecord[1]);

    bytes = encodeLevelList(firstLevels(2));
    bytes = testing::patched(bytes, std::string("\x09\x06\x00\x00\x00", 5), std::string("\x09\x07\x00\x00\x00", 5));
    const LevelList sharedFruits = decodeLevelList(bytes);
    EXPECT_EQ(sharedFruits[0]->fruitKinds, sharedFruits[1]->fruitKinds);
}

// Other writers may use every form the format allows for the same graph.
TEST(LevelListCodec, ReadsEveryLegalFormOfTheGraph) {
    using testing::NullStyle;
    // Fields not named keep their StreamStyle defaults, so an entry differs from the first one
    // only in what its name says. The last entry combines several forms in one stream.
    const StreamStyle styles[] = {
        {.name = "as the runtime's formatter writes it"},
        {.name = "without member types, primitives boxed", .memberTypes = false},
        {.name = "objects written inline", .inlineObjects = true},
        {.name = "objects before the objects referring to them", .referredFirst = true},
        {.name = "a class description in every record", .descriptionPerRecord = true},
        {.name = "Fruits as general arrays", .fruitsAsBinaryArray = true},
        {.name = "library written after its first use", .libraryLate = true},
        {.name = "nulls one by one", .nulls = NullStyle::EachOnItsOwn},
        {.name = "null runs with 32-bit counts", .nulls = NullStyle::Int32Counts},
        {.name = "sparse large ids", .idStep = 1000},
        {.name = "other list class and library names",
         .listClass = "System.Collections.Generic.List`1[[Map, Game, Version=1.2.3.4]], mscorlib",
         .library = "Game, Version=1.2.3.4, Culture=neutral, PublicKeyToken=0123456789abcdef"},
        {.name = "inline, untyped, described per record, general arrays, late library, single nulls",
         .memberTypes = false,
         .inlineObjects = true,
         .descriptionPerRecord = true,
         .fruitsAsBinaryArray = true,
         .libraryLate = true,
         .nulls = NullStyle::EachOnItsOwn},
    };

    const LevelList records = testing::levelsWithProgress();
    for (const StreamStyle& style : styles) {
        // With 84 records, these capacities leave 0, 44 and 316 empty slots. The last is more than
        // the 255 that a short null run can count, so the default style has to use the 32-bit form
        // there.
        for (const std::int32_t capacity : {84, 128, 400}) {
            SCOPED_TRACE(std::string(style.name) + ", capacity " + std::to_string(capacity));
            ASSERT_NO_FATAL_FAILURE(
                testing::expectSameRecords(records, decodeLevelList(testing::writeStyled(records, capacity, style))));
        }
    }
}

TEST(LevelListCodec, RejectsGraphsThatAreNotAListOfLevelRecords) {
    // Five records: list 1, _items 3, records 4 to 8, Fruits 9 to 13.
    const std::string base = encodeLevelList(firstLevels(5));
    // The reference to _items followed by _size 5. The size alone would be ambiguous, since the
    // same four bytes also occur in the reference to record 5 and in the value of level 5.
    const std::string items(
        "\x09\x03\x00\x00\x00"
        "\x05\x00\x00\x00",
        9);
    // Keeps the reference and writes another _size behind it, low byte first; the unsigned cast
    // turns -1 into four FF bytes. Five records have 8 slots, so 9 runs past the array, while 6
    // stays inside it but reaches a null slot.
    auto withSize = [&](std::int32_t size) {
        std::string to = items.substr(0, 5);
        for (int i = 0; i < 4; ++i) {
            to.push_back(static_cast<char>(static_cast<std::uint32_t>(size) >> (8 * i)));
        }
        return testing::patched(base, items, to);
    };
    const std::string nullRunOfOne("\x0e\x01\x00\x00\x00", 5);
    const StreamStyle fourFruits{.fruitsLength = 4};

    const struct {
        const char* name;
        // The byte before a name is its length, so renames keep the number of letters (_size to
        // _sise). The stream still parses, and the failure comes from the check of names and
        // types.
        std::string bytes;
        const char* message;
    } cases[] = {
        {"root is a string", testing::StreamBytes().record(RecordType::BinaryObjectString).i32(1).text("x").end(),
         "the root object (object 1) is not a class object"},
        {"list member renamed", testing::patched(base, "\x05_size", "\x05_sise"), "has the members"},
        {"record member renamed", testing::patched(base, "\x05Level", "\x05Lavel"), "\"Lavel\""},
        {"LimitTime declared as Int32", testing::patched(base, "\x08\x08\x0b\x08", "\x08\x08\x08\x08"),
         "member \"LimitTime\" is declared as Int32"},
        {"_size beyond _items", withSize(9), "_size 9 exceeds its _items length 8"},
        {"a null record within _size", withSize(6), "record 6 of 6 is null"},
        {"negative _size", withSize(-1), "_size is negative"},
        {"_items null", testing::patched(base, std::string("\x09\x03\x00\x00\x00", 5), nullRunOfOne), "_items is null"},
        {"Fruits null", testing::patched(base, std::string("\x09\x09\x00\x00\x00", 5), nullRunOfOne), "Fruits is null"},
        {"Fruits of four entries", testing::writeStyled(firstLevels(5), 8, fourFruits), "has 4 entries, not 5"},
        {"_items of another class", testing::patched(base, "\x03Map\x02", "\x03Pam\x02"), "holds class Pam"},
        {"record of another class", testing::patched(base, "\x03Map\x0b", "\x03Pam\x0b"), "of class \"Pam\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::expectErrorContaining<LevelListTypeError>([&] { decodeLevelList(c.bytes); }, c.message);
    }
}

TEST(LevelListCodec, RefusesToWriteAMissingRecordOrFruits) {
    LevelList records = firstLevels(2);
    // The record is still there, so the first throw can only come from its absent Fruits; the
    // second call then meets a null record.
    records[1]->fruitKinds.reset();
    EXPECT_THROW(encodeLevelList(records), std::invalid_argument);
    records[1].reset();
    EXPECT_THROW(encodeLevelList(records), std::invalid_argument);
}

}  // namespace
}  // namespace orchard::game
