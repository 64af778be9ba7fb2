/*
 * Encodes a list of level records as a binary serialization stream, written front to back in one
 * pass with nothing patched afterwards. That works because each id follows from the list size:
 * three fixed ids, then one per record, then one per Fruits array. encodeMapList checks the
 * records first, then writes header, library, list object, item array, records, Fruits arrays and
 * end mark, using small helpers for the shapes that repeat. readWrittenLayout expects the parts in
 * this same order, so a change to the order here has to be matched there.
 */
#include <limits>
#include <stdexcept>
#include <string>

#include "game/levels/ByteWriter.h"
#include "game/levels/MapListCodec.h"
#include "game/levels/MapListLayout.h"
#include "game/levels/NrbfFormat.h"

namespace orchard::game {

namespace {

using namespace levels_layout;
using nrbf::BinaryArrayType;
using nrbf::ByteWriter;
using nrbf::RecordType;

// Ids as the runtime's formatter hands them out: the root first, the library,
// then objects in the order they are first referred to.
constexpr std::int32_t kListId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kItemsId = 3;
// The first record's id also stands for its class: later records point back to it instead of
// repeating the member description.
constexpr std::int32_t kFirstMapId = 4;

void record(ByteWriter& out, RecordType type) {
    out.u8(static_cast<std::uint8_t>(type));
}

void reference(ByteWriter& out, std::int32_t id) {
    record(out, RecordType::MemberReference);
    out.i32(id);
}

// Picks the form by length: 1 gives ObjectNull, 3 a one-byte count, 424 a four-byte count. Zero
// writes nothing, because the readers reject a run of no nulls.
void nullRun(ByteWriter& out, std::int32_t count) {
    if (count == 1) {
        record(out, RecordType::ObjectNull);
    } else if (count > 1 && count <= 255) {
        record(out, RecordType::ObjectNullMultiple256);
        out.u8(static_cast<std::uint8_t>(count));
    } else if (count > 255) {
        record(out, RecordType::ObjectNullMultiple);
        out.i32(count);
    }
}

// A list that grows by appending starts at 4 slots and doubles when full.
std::int32_t capacityFor(std::int32_t size) {
    // Needs its own case: the loop below starts from 4 and would give an empty list four slots.
    if (size == 0) {
        return 0;
    }
    std::int64_t capacity = 4;
    // For 5 records this goes 4, 8 and leaves 3 empty slots. The 64-bit type lets the doubling
    // pass the Int32 limit without overflow; the size itself is then the capacity.
    while (capacity < size) {
        capacity *= 2;
    }
    return capacity > std::numeric_limits<std::int32_t>::max() ? size : static_cast<std::int32_t>(capacity);
}

template <std::size_t N>
void classDescription(ByteWriter& out, const std::array<MemberDeclaration, N>& members) {
    // The stream keeps the names together, then the kinds, then the type details, hence three
    // passes over the same table.
    out.i32(static_cast<std::int32_t>(N));
    for (const MemberDeclaration& member : members) {
        out.lengthPrefixedString(member.name);
    }
    for (const MemberDeclaration& member : members) {
        out.u8(static_cast<std::uint8_t>(member.kind));
    }
    for (const MemberDeclaration& member : members) {
        // Other kinds are written as a class name plus library id, so the member tables may hold
        // only Primitive, PrimitiveArray and Class entries.
        if (member.kind == BinaryType::Primitive || member.kind == BinaryType::PrimitiveArray) {
            out.u8(static_cast<std::uint8_t>(member.primitive));
        } else {
            out.lengthPrefixedString(member.className);
            out.i32(kLibraryId);
        }
    }
}

// Has to run before the encoding, which dereferences each record and its Fruits and narrows the
// size to Int32 without looking again. Positions in the messages count from 1.
void checkRecords(const MapList& maps) {
    for (std::size_t i = 0; i < maps.size(); ++i) {
        if (!maps[i] || !maps[i]->Fruits) {
            throw std::invalid_argument("level list: record " + std::to_string(i + 1) +
                                        (maps[i] ? " has no Fruits" : " is null"));
        }
    }
    // Records and their arrays take two ids each after the first few.
    if (maps.size() > static_cast<std::size_t>((std::numeric_limits<std::int32_t>::max() - kFirstMapId) / 2)) {
        // The last id handed out is 4 + 2 * size - 1 and must fit in an Int32, which allows
        // 1073741821 records.
        throw std::invalid_argument("level list: too many records");
    }
}

}  // namespace

std::string encodeMapList(const MapList& maps) {
    checkRecords(maps);
    const auto size = static_cast<std::int32_t>(maps.size());
    const std::string library = std::string(kGameLibrary) + std::string(kLibraryQualifiers);
    ByteWriter out;

    record(out, RecordType::SerializedStreamHeader);
    out.i32(kListId);
    out.i32(-1);
    out.i32(1);
    out.i32(0);

    record(out, RecordType::BinaryLibrary);
    out.i32(kLibraryId);
    out.lengthPrefixedString(library);

    record(out, RecordType::SystemClassWithMembersAndTypes);
    out.i32(kListId);
    out.lengthPrefixedString(std::string(kListClassPrefix) + library + "]]");
    classDescription(out, kListMembers);
    reference(out, kItemsId);
    out.i32(size);
    out.i32(size);  // _version: what a list filled by appending each record counts

    const std::int32_t capacity = capacityFor(size);
    record(out, RecordType::BinaryArray);
    out.i32(kItemsId);
    out.u8(static_cast<std::uint8_t>(BinaryArrayType::Single));
    out.i32(1);
    out.i32(capacity);
    out.u8(static_cast<std::uint8_t>(BinaryType::Class));
    out.lengthPrefixedString(kMapClass);
    out.i32(kLibraryId);
    // With 3 records the references are 4, 5 and 6, and one null fills the fourth slot.
    for (std::int32_t i = 0; i < size; ++i) {
        reference(out, kFirstMapId + i);
    }
    nullRun(out, capacity - size);

    const std::int32_t firstFruitsId = kFirstMapId + size;
    for (std::int32_t i = 0; i < size; ++i) {
        const Map& map = *maps[static_cast<std::size_t>(i)];
        // Only the first record carries the class description; an empty list never gets here, so
        // its stream has none.
        if (i == 0) {
            record(out, RecordType::ClassWithMembersAndTypes);
            out.i32(kFirstMapId);
            out.lengthPrefixedString(kMapClass);
            classDescription(out, kMapMembers);
            out.i32(kLibraryId);
        } else {
            record(out, RecordType::ClassWithId);
            out.i32(kFirstMapId + i);
            out.i32(kFirstMapId);
        }
        // Values in the member order of kMapMembers.
        out.i32(map.Level);
        out.i32(map.TargetScore);
        out.f32(map.LimitTime);
        // Just the id: the array itself comes after the last record, at the same position among
        // the arrays as this record has among the records.
        reference(out, firstFruitsId + i);
        out.i32(map.Freeze);
        out.i32(map.Power1);
        out.i32(map.Power2);
        out.i32(map.Power3);
        out.i32(map.Stars);
        out.u8(map.Locked ? 1 : 0);
        out.i32(map.HightScore);
    }

    for (std::int32_t i = 0; i < size; ++i) {
        const FruitSet& fruits = *maps[static_cast<std::size_t>(i)]->Fruits;
        record(out, RecordType::ArraySinglePrimitive);
        out.i32(firstFruitsId + i);
        out.i32(static_cast<std::int32_t>(fruits.size()));
        out.u8(static_cast<std::uint8_t>(PrimitiveType::Int32));
        for (const std::int32_t kind : fruits) {
            out.i32(kind);
        }
    }

    record(out, RecordType::MessageEnd);
    return out.take();
}

}  // namespace orchard::game
