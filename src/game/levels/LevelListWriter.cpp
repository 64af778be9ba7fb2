/*
 * Encodes a level list as one binary stream, written front to back with nothing patched
 * afterwards. That works because every object id follows from a record's position, so a reference
 * can be written before the object it names. The input is checked before the first byte; the
 * header, library, list object, item array, records, Fruits arrays and end mark then follow in
 * that fixed order. The class descriptions come from the same member tables the reader checks
 * against, while the record values are stored at offsets counted by hand, so tables and offsets
 * must change together.
 */
#include <bit>
#include <limits>
#include <stdexcept>
#include <string>

#include "game/levels/ByteWriter.h"
#include "game/levels/LevelListCodec.h"
#include "game/levels/LevelListLayout.h"
#include "game/levels/NrbfFormat.h"

namespace orchard::game {

namespace {

using namespace levels_layout;
using nrbf::BinaryArrayType;
using nrbf::ByteWriter;
using nrbf::RecordType;

/// The item array has one dimension.
constexpr std::int32_t kSingleRank = 1;
// Bytes of the fixed part (header, library, list, the first record's class
// description) and of each record with its reference and its Fruits array, so
// that the buffer is allocated once.
constexpr std::size_t kFixedBytesEstimate = 512;
// A record after the first takes 86 bytes with five fruits: 5 for its reference, 9 for its head,
// 42 for its values and 30 for its Fruits array.
constexpr std::size_t kBytesPerRecordEstimate = 96;

void recordKind(ByteWriter& out, RecordType type) { out.u8(static_cast<std::uint8_t>(type)); }

void reference(ByteWriter& out, std::int32_t id) {
    recordKind(out, RecordType::MemberReference);
    out.i32(id);
}

// Picks the shortest form for a run of null slots: 1 takes a single null record, 3 a run with a
// one-byte count, 300 a run with a four-byte count. The one-byte form ends at 255, and a count of
// 0 writes nothing.
void nullRun(ByteWriter& out, std::int32_t count) {
    if (count == 1) {
        recordKind(out, RecordType::ObjectNull);
    } else if (count > 1 && count <= 255) {
        recordKind(out, RecordType::ObjectNullMultiple256);
        out.u8(static_cast<std::uint8_t>(count));
    } else if (count > 255) {
        recordKind(out, RecordType::ObjectNullMultiple);
        out.i32(count);
    }
}

// A list that grows by appending starts at 4 slots and doubles when full.
std::int32_t capacityFor(std::int32_t size) {
    if (size == 0) {
        return 0;
    }
    // Counted in 64 bits so that doubling cannot overflow before the range test below. A size of 5
    // goes from 4 to 8; a size of 4 stays at 4.
    std::int64_t capacity = 4;
    while (capacity < size) {
        capacity *= 2;
    }
    return capacity > std::numeric_limits<std::int32_t>::max() ? size : static_cast<std::int32_t>(capacity);
}

// Needs three passes because the format groups the data: all names, then all kinds, then the extra
// type information. For the list that last group is "Map[]" with the library id, then two Int32
// codes.
template <std::size_t N>
void classDescription(ByteWriter& out, const std::array<MemberDeclaration, N>& members) {
    out.i32(static_cast<std::int32_t>(N));
    for (const MemberDeclaration& member : members) {
        out.lengthPrefixedString(member.name);
    }
    for (const MemberDeclaration& member : members) {
        out.u8(static_cast<std::uint8_t>(member.kind));
    }
    for (const MemberDeclaration& member : members) {
        if (member.kind == BinaryType::Primitive || member.kind == BinaryType::PrimitiveArray) {
            out.u8(static_cast<std::uint8_t>(member.primitive));
        } else {
            // A class name followed by a library id is the form for BinaryType::Class, the one
            // other kind in the member tables. A new kind there needs its own branch.
            out.lengthPrefixedString(member.className);
            out.i32(kLibraryId);
        }
    }
}

// Runs before any output, since the writing functions dereference each record and its Fruits
// without a test.
void checkRecords(const LevelList& records) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!records[i] || !records[i]->fruitKinds) {
            throw std::invalid_argument("level list: record " + std::to_string(i + 1) +
                                        (records[i] ? " has no Fruits" : " is null"));
        }
    }
    // Records and their arrays take two ids each after the first few.
    if (records.size() > static_cast<std::size_t>((std::numeric_limits<std::int32_t>::max() - kFirstRecordId) / 2)) {
        // The last id used is 3 + 2 * size and has to fit an int32; the same limit keeps the later
        // cast of the size in range.
        throw std::invalid_argument("level list: too many records");
    }
}

void streamHeader(ByteWriter& out) {
    recordKind(out, RecordType::SerializedStreamHeader);
    // Names the list as the stream's root, the object from which a reader starts.
    out.i32(kListId);
    out.i32(nrbf::kNoHeaderId);
    out.i32(nrbf::kMajorVersion);
    out.i32(nrbf::kMinorVersion);
}

void library(ByteWriter& out, const std::string& name) {
    recordKind(out, RecordType::BinaryLibrary);
    out.i32(kLibraryId);
    out.lengthPrefixedString(name);
}

// The list object: its class, then a reference to its item array, its size
// and its version.
void listRecord(ByteWriter& out, const std::string& libraryName, std::int32_t size) {
    recordKind(out, RecordType::SystemClassWithMembersAndTypes);
    out.i32(kListId);
    // This record kind has no library field, so the library's name goes inside the generic class
    // name; the "]]" closes the "[[" of the prefix.
    out.lengthPrefixedString(std::string(kListClassPrefix) + libraryName + "]]");
    classDescription(out, kListMembers);
    // The values must come in the order of kListMembers.
    reference(out, kItemsId);
    out.i32(size);
    out.i32(size);  // _version: what a list filled by appending each record counts
}

// The list's item array: one reference per record, then its spare slots as nulls.
void itemArray(ByteWriter& out, std::int32_t size) {
    const std::int32_t capacity = capacityFor(size);
    recordKind(out, RecordType::BinaryArray);
    out.i32(kItemsId);
    out.u8(static_cast<std::uint8_t>(BinaryArrayType::Single));
    out.i32(kSingleRank);
    // The length written is the capacity. Five records give length 8, references to ids 4 to 8 and
    // a run of 3 nulls, which together must account for every slot.
    out.i32(capacity);
    out.u8(static_cast<std::uint8_t>(BinaryType::Class));
    out.lengthPrefixedString(kRecordClass);
    out.i32(kLibraryId);
    // Each reference takes 5 bytes, a kind byte and a four-byte id.
    char* references = out.block(5 * static_cast<std::size_t>(size));
    for (std::int32_t i = 0; i < size; ++i) {
        references[5 * i] = static_cast<char>(RecordType::MemberReference);
        ByteWriter::store32(references + 5 * i + 1, static_cast<std::uint32_t>(kFirstRecordId + i));
    }
    nullRun(out, capacity - size);
}

// Record `index`: the first carries the class description, the others refer to it.
void writeRecord(ByteWriter& out, const LevelRecord& record, std::int32_t index, std::int32_t fruitsId) {
    // Record 0 must be written first, as the later ones name its id to reuse its class
    // description.
    if (index == 0) {
        recordKind(out, RecordType::ClassWithMembersAndTypes);
        out.i32(kFirstRecordId);
        out.lengthPrefixedString(kRecordClass);
        classDescription(out, kRecordMembers);
        out.i32(kLibraryId);
    } else {
        // 9 bytes: the kind, the record's own id and the id of the record that carries the
        // description.
        char* at = out.block(9);
        at[0] = static_cast<char>(RecordType::ClassWithId);
        ByteWriter::store32(at + 1, static_cast<std::uint32_t>(kFirstRecordId + index));
        ByteWriter::store32(at + 5, static_cast<std::uint32_t>(kFirstRecordId));
    }
    // Values in the member order of kRecordMembers, 42 bytes.
    char* at = out.block(42);
    // Nine four-byte values, a five-byte reference and a one-byte flag make up the 42.
    ByteWriter::store32(at, static_cast<std::uint32_t>(record.level));
    ByteWriter::store32(at + 4, static_cast<std::uint32_t>(record.targetScore));
    ByteWriter::store32(at + 8, std::bit_cast<std::uint32_t>(record.timeLimit));
    // Fruits is stored as a reference to an array that comes after all the records.
    at[12] = static_cast<char>(RecordType::MemberReference);
    ByteWriter::store32(at + 13, static_cast<std::uint32_t>(fruitsId));
    ByteWriter::store32(at + 17, static_cast<std::uint32_t>(record.frozenPieces));
    ByteWriter::store32(at + 21, static_cast<std::uint32_t>(record.power1Pieces));
    ByteWriter::store32(at + 25, static_cast<std::uint32_t>(record.power2Pieces));
    ByteWriter::store32(at + 29, static_cast<std::uint32_t>(record.power3Pieces));
    ByteWriter::store32(at + 33, static_cast<std::uint32_t>(record.stars));
    at[37] = record.locked ? 1 : 0;
    // At 38, not 40: the flag takes one byte and the format has no padding.
    ByteWriter::store32(at + 38, static_cast<std::uint32_t>(record.highScore));
}

// The head is 10 bytes: kind, id, length and element type. Five fruits make 30 bytes in all.
void fruitsArray(ByteWriter& out, const FruitSet& fruits, std::int32_t id) {
    char* at = out.block(10 + 4 * fruits.size());
    at[0] = static_cast<char>(RecordType::ArraySinglePrimitive);
    ByteWriter::store32(at + 1, static_cast<std::uint32_t>(id));
    ByteWriter::store32(at + 5, static_cast<std::uint32_t>(fruits.size()));
    at[9] = static_cast<char>(PrimitiveType::Int32);
    for (std::size_t i = 0; i < fruits.size(); ++i) {
        ByteWriter::store32(at + 10 + 4 * i, static_cast<std::uint32_t>(fruits[i]));
    }
}

}  // namespace

std::string encodeLevelList(const LevelList& records) {
    checkRecords(records);
    const auto size = static_cast<std::int32_t>(records.size());
    const std::string libraryName = std::string(kGameLibrary) + std::string(kLibraryQualifiers);
    ByteWriter out(kFixedBytesEstimate + kBytesPerRecordEstimate * records.size());

    streamHeader(out);
    library(out, libraryName);
    listRecord(out, libraryName, size);
    itemArray(out, size);
    // The records' fruit arrays follow all the records, in the same order.
    const std::int32_t firstFruitsId = kFirstRecordId + size;
    for (std::int32_t i = 0; i < size; ++i) {
        // With 3 records the records get ids 4 to 6 and their arrays 7 to 9. Ids go by position,
        // so a record that stands in the list twice is written as two separate objects.
        writeRecord(out, *records[static_cast<std::size_t>(i)], i, firstFruitsId + i);
    }
    // Must count in the same order as the loop above, or records would refer to each other's
    // arrays.
    for (std::int32_t i = 0; i < size; ++i) {
        fruitsArray(out, *records[static_cast<std::size_t>(i)]->fruitKinds, firstFruitsId + i);
    }
    recordKind(out, RecordType::MessageEnd);
    return out.take();
}

}  // namespace orchard::game
