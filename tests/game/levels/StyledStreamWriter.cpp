/*
 * Serializes a level list into a stream whose layout is chosen by a StreamStyle, so that readers
 * can be tried on different but equivalent encodings. writeStyled makes a Styled object for one
 * call of write(), which emits the header, the library, the objects and the message end. Object
 * ids are computed from positions, so a reference can be written before or after its target. Flags
 * remember whether the library and the record class have been written, which decides what later
 * records must repeat.
 */
#include "StyledStreamWriter.h"

#include "game/levels/ByteWriter.h"
#include "game/levels/NrbfFormat.h"

namespace orchard::game::testing {

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// Does not go through id(), so idStep leaves it unchanged.
constexpr std::int32_t kLibraryId = 7;

// The order is binding: the type table below and the values written by record(i) follow it
// position by position.
const char* const kRecordMemberNames[] = {"Level",  "TargetScore", "LimitTime", "Fruits", "Freeze",    "Power1",
                                          "Power2", "Power3",      "Stars",     "Locked", "HightScore"};
// Fruits, at index 3, is an array, and its entry gives the type of the elements.
const PrimitiveType kRecordMemberPrimitives[] = {PrimitiveType::Int32,   PrimitiveType::Int32, PrimitiveType::Single,
                                                 PrimitiveType::Int32,   PrimitiveType::Int32, PrimitiveType::Int32,
                                                 PrimitiveType::Int32,   PrimitiveType::Int32, PrimitiveType::Int32,
                                                 PrimitiveType::Boolean, PrimitiveType::Int32};

class Styled {
public:
    // Keeps references to the list and the style, so both must outlive this object.
    Styled(const LevelList& records, std::int32_t capacity, const StreamStyle& style)
        : records_(records), capacity_(capacity), style_(style), size_(static_cast<std::int32_t>(records.size())) {}

    // Good for one call per object, because the written flags are not reset and the buffer is
    // handed over at the end.
    std::string write() {
        record(RecordType::SerializedStreamHeader);
        // The root object id, then -1, then version 1.0 as major and minor.
        out_.i32(listId());
        out_.i32(-1);
        out_.i32(1);
        out_.i32(0);
        // When held back, the library is written by record(i) just ahead of the first record.
        if (!style_.libraryLate) {
            library();
        }
        if (style_.inlineObjects) {
            // Writes the whole tree: list() calls items(), which calls record(i), which calls
            // fruits(i), each nested in place of a reference.
            list();
        } else if (style_.referredFirst) {
            // Targets come before the objects that refer to them, so references point backwards.
            for (std::int32_t i = 0; i < size_; ++i) {
                fruits(i);
            }
            for (std::int32_t i = 0; i < size_; ++i) {
                record(i);
            }
            items();
            list();
        } else {
            // The reverse order: references point forward to objects that the reader has not met
            // yet.
            list();
            items();
            for (std::int32_t i = 0; i < size_; ++i) {
                record(i);
            }
            for (std::int32_t i = 0; i < size_; ++i) {
                fruits(i);
            }
        }
        record(RecordType::MessageEnd);
        return out_.take();
    }

private:
    // With idStep 10 and three records, the list is 10, the items array 20, the records 30 to 50
    // and the fruit arrays 60 to 80.
    std::int32_t id(std::int32_t n) const { return n * style_.idStep; }
    std::int32_t listId() const { return id(1); }
    std::int32_t itemsId() const { return id(2); }
    std::int32_t recordId(std::int32_t i) const { return id(3 + i); }
    std::int32_t fruitsId(std::int32_t i) const { return id(3 + size_ + i); }

    // Shares its name with record(i) below; a RecordType argument selects this one, an index the
    // other.
    void record(RecordType type) { out_.u8(static_cast<std::uint8_t>(type)); }

    void library() {
        record(RecordType::BinaryLibrary);
        out_.i32(kLibraryId);
        out_.lengthPrefixedString(style_.library);
        libraryWritten_ = true;
    }

    void reference(std::int32_t target) {
        record(RecordType::MemberReference);
        out_.i32(target);
    }

    // Without declared member types a value must name its own type, so an Int32 takes 6 bytes
    // instead of 4. With declared types the prefix would be misread as data.
    void boxedPrefix(PrimitiveType type) {
        if (!style_.memberTypes) {
            record(RecordType::MemberPrimitiveTyped);
            out_.u8(static_cast<std::uint8_t>(type));
        }
    }
    void int32Value(std::int32_t value) {
        boxedPrefix(PrimitiveType::Int32);
        out_.i32(value);
    }
    void singleValue(float value) {
        boxedPrefix(PrimitiveType::Single);
        out_.f32(value);
    }
    void booleanValue(bool value) {
        boxedPrefix(PrimitiveType::Boolean);
        out_.u8(value ? 1 : 0);
    }

    void list() {
        record(style_.memberTypes ? RecordType::SystemClassWithMembersAndTypes : RecordType::SystemClassWithMembers);
        out_.i32(listId());
        out_.lengthPrefixedString(style_.listClass);
        out_.i32(3);
        out_.lengthPrefixedString("_items");
        out_.lengthPrefixedString("_size");
        out_.lengthPrefixedString("_version");
        // The kinds of the three members come first, then the extra details in member order: class
        // name and library for _items, a primitive type for each of the two integers.
        if (style_.memberTypes) {
            out_.u8(static_cast<std::uint8_t>(BinaryType::Class));
            out_.u8(static_cast<std::uint8_t>(BinaryType::Primitive));
            out_.u8(static_cast<std::uint8_t>(BinaryType::Primitive));
            out_.lengthPrefixedString("Map[]");
            out_.i32(kLibraryId);
            out_.u8(static_cast<std::uint8_t>(PrimitiveType::Int32));
            out_.u8(static_cast<std::uint8_t>(PrimitiveType::Int32));
        }
        if (style_.inlineObjects) {
            items();
        } else {
            reference(itemsId());
        }
        // Gives the number of records, not the capacity; the slots beyond it are the nulls at the
        // end of the items array.
        int32Value(size_);
        int32Value(0);
    }

    // Declares capacity_ slots, so capacity_ must be at least size_. With capacity 8 and six
    // records, six elements are followed by two nulls.
    void items() {
        record(RecordType::BinaryArray);
        out_.i32(itemsId());
        out_.u8(0);  // single dimension
        out_.i32(1);
        out_.i32(capacity_);
        out_.u8(static_cast<std::uint8_t>(BinaryType::Class));
        out_.lengthPrefixedString("Map");
        out_.i32(kLibraryId);
        for (std::int32_t i = 0; i < size_; ++i) {
            if (style_.inlineObjects) {
                record(i);
            } else {
                reference(recordId(i));
            }
        }
        nulls(capacity_ - size_);
    }

    void nulls(std::int32_t count) {
        if (count <= 0) {
            return;
        }
        switch (style_.nulls) {
        case NullStyle::EachOnItsOwn:
            for (std::int32_t i = 0; i < count; ++i) {
                record(RecordType::ObjectNull);
            }
            break;
        case NullStyle::Int32Counts:
            record(RecordType::ObjectNullMultiple);
            out_.i32(count);
            break;
        // One null takes 1 byte, 2 to 255 take 2 bytes, and 256 or more take 5, because a byte
        // count ends at 255.
        case NullStyle::Shortest:
            if (count == 1) {
                record(RecordType::ObjectNull);
            } else if (count <= 255) {
                record(RecordType::ObjectNullMultiple256);
                out_.u8(static_cast<std::uint8_t>(count));
            } else {
                record(RecordType::ObjectNullMultiple);
                out_.i32(count);
            }
            break;
        }
    }

    void recordDescription() {
        out_.lengthPrefixedString("Map");
        // Must equal the length of both member tables and the number of values record(i) writes.
        out_.i32(11);
        for (const char* name : kRecordMemberNames) {
            out_.lengthPrefixedString(name);
        }
        if (style_.memberTypes) {
            // Index 3 is Fruits, the one member that is an array and not a plain value.
            for (int i = 0; i < 11; ++i) {
                out_.u8(static_cast<std::uint8_t>(i == 3 ? BinaryType::PrimitiveArray : BinaryType::Primitive));
            }
            for (const PrimitiveType type : kRecordMemberPrimitives) {
                out_.u8(static_cast<std::uint8_t>(type));
            }
        }
        out_.i32(kLibraryId);
    }

    void record(std::int32_t i) {
        // The class description ends with the library id, so a library held back until now goes
        // ahead of the record.
        if (!libraryWritten_) {
            library();
        }
        const LevelRecord& m = *records_[static_cast<std::size_t>(i)];
        // The first record always carries the full class description. Later ones repeat it or
        // point back to it: with idStep 1 the second record is written as ClassWithId, 4, 3.
        if (!recordDescribed_ || style_.descriptionPerRecord) {
            record(style_.memberTypes ? RecordType::ClassWithMembersAndTypes : RecordType::ClassWithMembers);
            out_.i32(recordId(i));
            recordDescription();
            // Keeps the id of the first description even when later records bring their own.
            if (!recordDescribed_) {
                firstDescribedRecord_ = recordId(i);
                recordDescribed_ = true;
            }
        } else {
            record(RecordType::ClassWithId);
            out_.i32(recordId(i));
            out_.i32(firstDescribedRecord_);
        }
        int32Value(m.level);
        int32Value(m.targetScore);
        singleValue(m.timeLimit);
        if (style_.inlineObjects) {
            fruits(i);
        } else {
            reference(fruitsId(i));
        }
        int32Value(m.frozenPieces);
        int32Value(m.power1Pieces);
        int32Value(m.power2Pieces);
        int32Value(m.power3Pieces);
        int32Value(m.stars);
        booleanValue(m.locked);
        int32Value(m.highScore);
    }

    // Works for lengths other than five: a length of 3 writes the first three kinds, and 7 writes
    // all five and then two zeros.
    void fruits(std::int32_t i) {
        const FruitSet& values = *records_[static_cast<std::size_t>(i)]->fruitKinds;
        // Both forms hold the same values; this one also spells out the array shape, rank and
        // element kind.
        if (style_.fruitsAsBinaryArray) {
            record(RecordType::BinaryArray);
            out_.i32(fruitsId(i));
            out_.u8(0);
            out_.i32(1);
            out_.i32(style_.fruitsLength);
            out_.u8(static_cast<std::uint8_t>(BinaryType::Primitive));
            out_.u8(static_cast<std::uint8_t>(PrimitiveType::Int32));
        } else {
            record(RecordType::ArraySinglePrimitive);
            out_.i32(fruitsId(i));
            out_.i32(style_.fruitsLength);
            out_.u8(static_cast<std::uint8_t>(PrimitiveType::Int32));
        }
        for (int k = 0; k < style_.fruitsLength; ++k) {
            // Elements carry no type prefix, whatever memberTypes says, because the array header
            // has already given their type.
            out_.i32(k < 5 ? values[static_cast<std::size_t>(k)] : 0);
        }
    }

    const LevelList& records_;
    const std::int32_t capacity_;
    const StreamStyle& style_;
    const std::int32_t size_;
    nrbf::ByteWriter out_;
    bool libraryWritten_ = false;
    bool recordDescribed_ = false;
    std::int32_t firstDescribedRecord_ = 0;
};

}  // namespace

std::string writeStyled(const LevelList& records, std::int32_t capacity, const StreamStyle& style) {
    return Styled(records, capacity, style).write();
}

}  // namespace orchard::game::testing
