#include "game/levels/MapListDirectReader.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "game/levels/MapListLayout.h"
#include "game/levels/NrbfFormat.h"

namespace orchard::game {

namespace {

using namespace levels_layout;
using nrbf::BinaryArrayType;
using nrbf::RecordType;

// The fewest bytes one record takes in this layout: its reference in the item
// array, a ClassWithId record and its Fruits array. Bounds the records a
// stream of a given length can hold before anything is reserved for them.
constexpr std::size_t kMinBytesPerRecord = 5 + 51 + 30;

std::uint32_t load32(const char* at) {
    std::uint8_t b[4];
    std::memcpy(b, at, 4);
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

// Reads forward; every call returns false instead of reading past the end or
// past a value other than the one the layout has there.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : at_(bytes.data()), end_(bytes.data() + bytes.size()) {}

    std::size_t remaining() const { return static_cast<std::size_t>(end_ - at_); }
    bool atEnd() const { return at_ == end_; }

    bool u8(std::uint8_t& value) {
        if (at_ == end_) return false;
        value = static_cast<std::uint8_t>(*at_++);
        return true;
    }
    bool u32(std::uint32_t& value) {
        if (remaining() < 4) return false;
        value = load32(at_);
        at_ += 4;
        return true;
    }
    /// The next `count` bytes, or null when fewer are left.
    const char* block(std::size_t count) {
        if (remaining() < count) return nullptr;
        const char* start = at_;
        at_ += count;
        return start;
    }
    bool i32(std::int32_t& value) {
        std::uint32_t bits = 0;
        if (!u32(bits)) return false;
        value = static_cast<std::int32_t>(bits);
        return true;
    }
    bool byte(std::uint8_t expected) {
        std::uint8_t value = 0;
        return u8(value) && value == expected;
    }
    bool record(RecordType expected) { return byte(static_cast<std::uint8_t>(expected)); }
    bool i32Equal(std::int64_t expected) {
        std::int32_t value = 0;
        return i32(value) && value == expected;
    }
    bool skip(std::size_t count) {
        if (remaining() < count) return false;
        at_ += count;
        return true;
    }
    // Text with a 7-bit encoded length, at most 2^31 - 1 bytes (as the general reader).
    bool text(std::string_view& value) {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            std::uint8_t b = 0;
            if (!u8(b) || (shift == 28 && b > 0x07)) return false;
            length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) break;
        }
        if (remaining() < length) return false;
        value = std::string_view(at_, length);
        at_ += length;
        return true;
    }
    bool textEqual(std::string_view expected) {
        std::string_view value;
        return text(value) && value == expected;
    }
    bool anyText() {
        std::string_view value;
        return text(value);
    }

private:
    const char* at_;
    const char* end_;
};

template <std::size_t N>
bool classDescription(Cursor& in, const std::array<MemberDeclaration, N>& members) {
    if (!in.i32Equal(static_cast<std::int32_t>(N))) return false;
    for (const MemberDeclaration& member : members) {
        if (!in.textEqual(member.name)) return false;
    }
    for (const MemberDeclaration& member : members) {
        if (!in.byte(static_cast<std::uint8_t>(member.kind))) return false;
    }
    for (const MemberDeclaration& member : members) {
        const bool ok = member.kind == BinaryType::Primitive || member.kind == BinaryType::PrimitiveArray
                            ? in.byte(static_cast<std::uint8_t>(member.primitive))
                            : in.textEqual(member.className) && in.i32Equal(kLibraryId);
        if (!ok) return false;
    }
    return true;
}

bool header(Cursor& in) {
    return in.record(RecordType::SerializedStreamHeader) && in.i32Equal(kListId) && in.skip(4) &&
           in.i32Equal(nrbf::kMajorVersion) && in.i32Equal(nrbf::kMinorVersion);
}

// The library and the list; gives the list's _size.
bool list(Cursor& in, std::int32_t& size) {
    std::int32_t version = 0;
    return in.record(RecordType::BinaryLibrary) && in.i32Equal(kLibraryId) && in.anyText() &&
           in.record(RecordType::SystemClassWithMembersAndTypes) && in.i32Equal(kListId) && in.anyText() &&
           classDescription(in, kListMembers) && in.record(RecordType::MemberReference) && in.i32Equal(kItemsId) &&
           in.i32(size) && in.i32(version) && size >= 0;
}

// The item array: a reference to each record in turn, then only nulls.
bool itemArray(Cursor& in, std::int32_t size) {
    std::int32_t capacity = 0;
    if (!(in.record(RecordType::BinaryArray) && in.i32Equal(kItemsId) &&
          in.byte(static_cast<std::uint8_t>(BinaryArrayType::Single)) && in.i32Equal(1) && in.i32(capacity) &&
          capacity >= size && in.byte(static_cast<std::uint8_t>(BinaryType::Class)) && in.textEqual(kMapClass) &&
          in.i32Equal(kLibraryId))) {
        return false;
    }
    for (std::int64_t i = 0; i < size; ++i) {
        if (!(in.record(RecordType::MemberReference) && in.i32Equal(kFirstMapId + i))) return false;
    }
    std::int64_t nullsLeft = static_cast<std::int64_t>(capacity) - size;
    while (nullsLeft > 0) {
        std::uint8_t code = 0;
        std::int64_t run = 0;
        if (!in.u8(code)) return false;
        if (code == static_cast<std::uint8_t>(RecordType::ObjectNull)) {
            run = 1;
        } else if (code == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)) {
            std::uint8_t count = 0;
            if (!in.u8(count)) return false;
            run = count;
        } else if (code == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple)) {
            std::int32_t count = 0;
            if (!in.i32(count)) return false;
            run = count;
        }
        if (run <= 0 || run > nullsLeft) return false;
        nullsLeft -= run;
    }
    return true;
}

// The values of a record, always 42 bytes: read as one block.
constexpr std::size_t kRecordValueBytes = 42;
// A Fruits array of five Int32: record kind, id, length, element type, values.
constexpr std::size_t kFruitsArrayBytes = 30;

// Record `index` of `size`, its Fruits left for their own array further on.
bool mapRecord(Cursor& in, std::int32_t index, std::int32_t size, Map& map) {
    const bool described = index == 0 ? in.record(RecordType::ClassWithMembersAndTypes) &&
                                            in.i32Equal(kFirstMapId) && in.textEqual(kMapClass) &&
                                            classDescription(in, kMapMembers) && in.i32Equal(kLibraryId)
                                      : in.record(RecordType::ClassWithId) &&
                                            in.i32Equal(static_cast<std::int64_t>(kFirstMapId) + index) &&
                                            in.i32Equal(kFirstMapId);
    const char* values = described ? in.block(kRecordValueBytes) : nullptr;
    if (values == nullptr || values[12] != static_cast<char>(RecordType::MemberReference) ||
        static_cast<std::int32_t>(load32(values + 13)) != static_cast<std::int64_t>(kFirstMapId) + size + index) {
        return false;
    }
    map.Level = static_cast<std::int32_t>(load32(values));
    map.TargetScore = static_cast<std::int32_t>(load32(values + 4));
    map.LimitTime = std::bit_cast<float>(load32(values + 8));
    map.Freeze = static_cast<std::int32_t>(load32(values + 17));
    map.Power1 = static_cast<std::int32_t>(load32(values + 21));
    map.Power2 = static_cast<std::int32_t>(load32(values + 25));
    map.Power3 = static_cast<std::int32_t>(load32(values + 29));
    map.Stars = static_cast<std::int32_t>(load32(values + 33));
    map.Locked = values[37] != 0;
    map.HightScore = static_cast<std::int32_t>(load32(values + 38));
    return true;
}

bool fruitsArray(Cursor& in, std::int32_t index, std::int32_t size, FruitSet& fruits) {
    const char* array = in.block(kFruitsArrayBytes);
    if (array == nullptr || array[0] != static_cast<char>(RecordType::ArraySinglePrimitive) ||
        static_cast<std::int32_t>(load32(array + 1)) != static_cast<std::int64_t>(kFirstMapId) + size + index ||
        load32(array + 5) != fruits.size() || array[9] != static_cast<char>(PrimitiveType::Int32)) {
        return false;
    }
    for (std::size_t i = 0; i < fruits.size(); ++i) {
        fruits[i] = static_cast<std::int32_t>(load32(array + 10 + 4 * i));
    }
    return true;
}

}  // namespace

std::optional<MapList> readWrittenLayout(std::string_view bytes) {
    Cursor in(bytes);
    std::int32_t size = 0;
    if (!header(in) || !list(in, size) || static_cast<std::uint64_t>(size) * kMinBytesPerRecord > in.remaining() ||
        !itemArray(in, size)) {
        return std::nullopt;
    }
    // Two allocations for all records and all Fruits arrays, the way the bytes
    // lie; each record and each array is still its own object to its holders
    // (aliasing pointers), and the block goes with the last of them.
    const auto count = static_cast<std::size_t>(size);
    const auto fruits = std::make_shared<FruitSet[]>(count);
    const auto records = std::make_shared<std::vector<Map>>();
    records->reserve(count);
    for (std::int32_t i = 0; i < size; ++i) {
        const auto at = static_cast<std::size_t>(i);
        Map& map = records->emplace_back(Map{.Fruits = std::shared_ptr<FruitSet>(fruits, &fruits[at])});
        if (!mapRecord(in, i, size, map)) return std::nullopt;
    }
    for (std::int32_t i = 0; i < size; ++i) {
        if (!fruitsArray(in, i, size, fruits[static_cast<std::size_t>(i)])) return std::nullopt;
    }
    if (!in.record(RecordType::MessageEnd) || !in.atEnd()) return std::nullopt;
    MapList maps;
    maps.reserve(count);
    for (Map& map : *records) {
        maps.push_back(std::shared_ptr<Map>(records, &map));
    }
    return maps;
}

}  // namespace orchard::game
