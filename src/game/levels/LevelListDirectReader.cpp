#include "game/levels/LevelListDirectReader.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "game/levels/LevelListLayout.h"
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
// The values of a record, always 42 bytes: read as one block.
constexpr std::size_t kRecordValueBytes = 42;
// A Fruits array of five Int32: record kind, id, length, element type, values.
constexpr std::size_t kFruitsArrayBytes = 30;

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

// The ids the layout gives out in turn: the list (the root), the library, the
// item array, then the records and their Fruits arrays, each a run of
// consecutive ids. The first of each is taken from the stream where it first
// appears; every later one must follow from it.
struct Ids {
    std::int64_t list = 0;
    std::int64_t library = 0;
    std::int64_t items = 0;
    std::int64_t firstRecord = 0;
    std::int64_t firstFruits = 0;

    // Every object id distinct, none 0, and every run inside the id range,
    // as the general reader requires.
    bool distinct(std::int64_t size) const {
        constexpr std::int64_t kHighest = std::numeric_limits<std::int32_t>::max();
        const auto inside = [](std::int64_t id, std::int64_t first, std::int64_t count) {
            return id >= first && id < first + count;
        };
        const bool runsFit = firstRecord + size - 1 <= kHighest && firstFruits + size - 1 <= kHighest;
        const bool overlap = inside(firstRecord, firstFruits, size) || inside(firstFruits, firstRecord, size);
        const auto alone = [&](std::int64_t id) {
            return id != 0 && !inside(id, firstRecord, size) && !inside(id, firstFruits, size);
        };
        return runsFit && !overlap && alone(list) && alone(items) && list != items;
    }
};

class DirectPass {
public:
    explicit DirectPass(std::string_view bytes) : in_(bytes) {}

    std::optional<LevelList> read() {
        std::int32_t size = 0;
        if (!header() || !list(size) || static_cast<std::uint64_t>(size) * kMinBytesPerRecord > in_.remaining() ||
            !itemArray(size)) {
            return std::nullopt;
        }
        // Two allocations for all records and all Fruits arrays, the way the
        // bytes lie; each record and each array is still its own object to its
        // holders (aliasing pointers), and a block goes with the last of them.
        const auto count = static_cast<std::size_t>(size);
        // (new[] rather than make_shared<T[]>, which the browser build's libc++ lacks.)
        const std::shared_ptr<FruitSet[]> fruits(new FruitSet[count]());
        const auto recordBlock = std::make_shared<std::vector<LevelRecord>>();
        recordBlock->reserve(count);
        for (std::int32_t i = 0; i < size; ++i) {
            LevelRecord& record = recordBlock->emplace_back(
                LevelRecord{.fruitKinds = std::shared_ptr<FruitSet>(fruits, &fruits[static_cast<std::size_t>(i)])});
            if (!readRecord(i, record)) return std::nullopt;
        }
        if (!ids_.distinct(size)) return std::nullopt;
        for (std::int32_t i = 0; i < size; ++i) {
            if (!fruitsArray(i, fruits[static_cast<std::size_t>(i)])) return std::nullopt;
        }
        if (!in_.record(RecordType::MessageEnd) || !in_.atEnd()) return std::nullopt;
        LevelList records;
        records.reserve(count);
        for (LevelRecord& record : *recordBlock) {
            records.push_back(std::shared_ptr<LevelRecord>(recordBlock, &record));
        }
        return records;
    }

private:
    template <std::size_t N>
    bool classDescription(const std::array<MemberDeclaration, N>& members) {
        if (!in_.i32Equal(static_cast<std::int32_t>(N))) return false;
        for (const MemberDeclaration& member : members) {
            if (!in_.textEqual(member.name)) return false;
        }
        for (const MemberDeclaration& member : members) {
            if (!in_.byte(static_cast<std::uint8_t>(member.kind))) return false;
        }
        for (const MemberDeclaration& member : members) {
            const bool ok = member.kind == BinaryType::Primitive || member.kind == BinaryType::PrimitiveArray
                                ? in_.byte(static_cast<std::uint8_t>(member.primitive))
                                : in_.textEqual(member.className) && in_.i32Equal(ids_.library);
            if (!ok) return false;
        }
        return true;
    }

    bool readId(std::int64_t& id) {
        std::int32_t value = 0;
        if (!in_.i32(value)) return false;
        id = value;
        return true;
    }

    bool header() {
        return in_.record(RecordType::SerializedStreamHeader) && readId(ids_.list) && in_.skip(4) &&
               in_.i32Equal(nrbf::kMajorVersion) && in_.i32Equal(nrbf::kMinorVersion);
    }

    // The library and the list; gives the list's _size.
    bool list(std::int32_t& size) {
        std::int32_t version = 0;
        return in_.record(RecordType::BinaryLibrary) && readId(ids_.library) && in_.anyText() &&
               in_.record(RecordType::SystemClassWithMembersAndTypes) && in_.i32Equal(ids_.list) && in_.anyText() &&
               classDescription(kListMembers) && in_.record(RecordType::MemberReference) && readId(ids_.items) &&
               in_.i32(size) && in_.i32(version) && size >= 0;
    }

    // The item array: a reference to each record in turn, then only nulls.
    bool itemArray(std::int32_t size) {
        std::int32_t capacity = 0;
        if (!(in_.record(RecordType::BinaryArray) && in_.i32Equal(ids_.items) &&
              in_.byte(static_cast<std::uint8_t>(BinaryArrayType::Single)) && in_.i32Equal(1) && in_.i32(capacity) &&
              capacity >= size && in_.byte(static_cast<std::uint8_t>(BinaryType::Class)) &&
              in_.textEqual(kRecordClass) && in_.i32Equal(ids_.library))) {
            return false;
        }
        for (std::int64_t i = 0; i < size; ++i) {
            if (!in_.record(RecordType::MemberReference)) return false;
            if (i == 0 ? !readId(ids_.firstRecord) : !in_.i32Equal(ids_.firstRecord + i)) return false;
        }
        std::int64_t nullsLeft = static_cast<std::int64_t>(capacity) - size;
        while (nullsLeft > 0) {
            std::uint8_t code = 0;
            std::int64_t run = 0;
            if (!in_.u8(code)) return false;
            if (code == static_cast<std::uint8_t>(RecordType::ObjectNull)) {
                run = 1;
            } else if (code == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)) {
                std::uint8_t n = 0;
                if (!in_.u8(n)) return false;
                run = n;
            } else if (code == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple)) {
                std::int32_t n = 0;
                if (!in_.i32(n)) return false;
                run = n;
            }
            if (run <= 0 || run > nullsLeft) return false;
            nullsLeft -= run;
        }
        return true;
    }

    // Record `index`: the first carries the class description, the others
    // refer to it. Its Fruits are left for their own array further on.
    bool readRecord(std::int32_t index, LevelRecord& record) {
        const bool described = index == 0
                                   ? in_.record(RecordType::ClassWithMembersAndTypes) &&
                                         in_.i32Equal(ids_.firstRecord) && in_.textEqual(kRecordClass) &&
                                         classDescription(kRecordMembers) && in_.i32Equal(ids_.library)
                                   : in_.record(RecordType::ClassWithId) && in_.i32Equal(ids_.firstRecord + index) &&
                                         in_.i32Equal(ids_.firstRecord);
        const char* values = described ? in_.block(kRecordValueBytes) : nullptr;
        if (values == nullptr || values[12] != static_cast<char>(RecordType::MemberReference)) return false;
        const auto fruitsId = static_cast<std::int32_t>(load32(values + 13));
        if (index == 0) {
            ids_.firstFruits = fruitsId;
        } else if (fruitsId != ids_.firstFruits + index) {
            return false;
        }
        record.level = static_cast<std::int32_t>(load32(values));
        record.targetScore = static_cast<std::int32_t>(load32(values + 4));
        record.timeLimit = std::bit_cast<float>(load32(values + 8));
        record.frozenPieces = static_cast<std::int32_t>(load32(values + 17));
        record.power1Pieces = static_cast<std::int32_t>(load32(values + 21));
        record.power2Pieces = static_cast<std::int32_t>(load32(values + 25));
        record.power3Pieces = static_cast<std::int32_t>(load32(values + 29));
        record.stars = static_cast<std::int32_t>(load32(values + 33));
        record.locked = values[37] != 0;
        record.highScore = static_cast<std::int32_t>(load32(values + 38));
        return true;
    }

    bool fruitsArray(std::int32_t index, FruitSet& fruits) {
        const char* array = in_.block(kFruitsArrayBytes);
        if (array == nullptr || array[0] != static_cast<char>(RecordType::ArraySinglePrimitive) ||
            static_cast<std::int32_t>(load32(array + 1)) != ids_.firstFruits + index ||
            load32(array + 5) != fruits.size() || array[9] != static_cast<char>(PrimitiveType::Int32)) {
            return false;
        }
        for (std::size_t i = 0; i < fruits.size(); ++i) {
            fruits[i] = static_cast<std::int32_t>(load32(array + 10 + 4 * i));
        }
        return true;
    }

    Cursor in_;
    Ids ids_;
};

}  // namespace

std::optional<LevelList> readWrittenLayout(std::string_view bytes) { return DirectPass(bytes).read(); }

}  // namespace orchard::game
