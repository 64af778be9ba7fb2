/*
 * Parses a whole serialization stream into a Graph of objects and libraries keyed by id. The
 * parser walks the records once from front to back; an object record can hold others inline, so
 * reading an object, its members or elements, and their slots call each other recursively.
 * Finished objects are stored by id and their holders keep only an ObjectRef. References and
 * library uses are merely noted on the way, because their targets may come later, and are checked
 * after the end mark. Malformed input ends the parse with an NrbfError, so no partial graph is
 * returned.
 */
#include "game/levels/NrbfReader.h"

#include <string>

#include "game/levels/ByteReader.h"
#include "game/levels/NrbfError.h"
#include "game/levels/NrbfPrimitive.h"

namespace orchard::game::nrbf {

// For a graph from readGraph, the root id and the ids held in its ObjectRef values are known to be
// present; the exception is for other ids or a graph built by hand.
const Object& Graph::object(std::int32_t id) const {
    const auto found = objects.find(id);
    if (found == objects.end()) {
        throw NrbfError("no object with id " + std::to_string(id));
    }
    return found->second;
}

namespace {

// Inline objects nest by recursion; a damaged stream must not exhaust the stack.
constexpr int kMaxNesting = 64;
// The runtime allows no more dimensions than this.
constexpr std::int32_t kMaxRank = 32;
// Keeping each partial product of array dimensions at or below this also keeps the next 64-bit
// multiplication from overflowing.
constexpr std::int64_t kMaxArrayLength = 0x7FFFFFFF;

std::string atByte(std::size_t offset) { return " at byte " + std::to_string(offset); }

// Used for error messages only. The table is indexed by record code, so its order must follow the
// codes 0 to 17; the two method records lie outside that range and are matched separately.
std::string recordName(std::uint8_t code) {
    static const char* const names[] = {"SerializedStreamHeader",
                                        "ClassWithId",
                                        "SystemClassWithMembers",
                                        "ClassWithMembers",
                                        "SystemClassWithMembersAndTypes",
                                        "ClassWithMembersAndTypes",
                                        "BinaryObjectString",
                                        "BinaryArray",
                                        "MemberPrimitiveTyped",
                                        "MemberReference",
                                        "ObjectNull",
                                        "MessageEnd",
                                        "BinaryLibrary",
                                        "ObjectNullMultiple256",
                                        "ObjectNullMultiple",
                                        "ArraySinglePrimitive",
                                        "ArraySingleObject",
                                        "ArraySingleString"};
    if (code < std::size(names)) {
        return std::string(names[code]) + " record";
    }
    if (code == static_cast<std::uint8_t>(RecordType::MethodCall)) {
        return "MethodCall record";
    }
    if (code == static_cast<std::uint8_t>(RecordType::MethodReturn)) {
        return "MethodReturn record";
    }
    return "unknown record type " + std::to_string(code);
}

// Decides which codes may go to readObjectRecord. That switch treats whatever it does not list as
// a string array, so a kind added here needs a case there too.
bool isObjectRecord(std::uint8_t code) {
    switch (static_cast<RecordType>(code)) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
    case RecordType::BinaryObjectString:
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString:
        return true;
    default:
        return false;
    }
}

// Good for one parse: the read position only moves forward, and parse() moves the graph out at the
// end.
class StreamParser {
public:
    explicit StreamParser(std::string_view bytes) : in_(bytes) {}

    // Top-level records are libraries and objects in any order, up to the end mark. The id that
    // readObjectRecord returns is not needed here, since the object is already in the graph.
    Graph parse() {
        readHeader();
        for (;;) {
            const std::size_t start = in_.offset();
            const std::uint8_t code = in_.u8();
            if (code == static_cast<std::uint8_t>(RecordType::MessageEnd)) {
                break;
            }
            if (code == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
                readLibrary();
            } else if (isObjectRecord(code)) {
                readObjectRecord(static_cast<RecordType>(code), start);
            } else {
                throw NrbfError("unexpected " + recordName(code) + atByte(start));
            }
        }
        // The end mark must be the last byte; anything behind it makes the input invalid.
        if (!in_.atEnd()) {
            throw NrbfError("data after the message end" + atByte(in_.offset()));
        }
        // Can only run now: a reference may name an object that appears later in the stream, as in
        // a list that refers to its item array before it is written.
        checkReferences();
        return std::move(graph_);
    }

private:
    // One value written as a record: an object (inline or by reference), a
    // boxed primitive, or a run of nulls covering `nullRun` slots.
    struct Slot {
        Value value;
        // Zero means `value` holds a real value; 1 or more means that many nulls and `value`
        // carries nothing. Callers test this field, not the variant.
        std::int64_t nullRun = 0;
    };

    // Counts one level of inline nesting for as long as it lives, so the depth falls again on each
    // way out of readObjectRecord. Copying is disabled because a copy would lower the count twice.
    class NestingGuard {
    public:
        NestingGuard(int& depth, std::size_t offset) : depth_(depth) {
            // The 64th level is accepted and the 65th throws. The destructor does not run after
            // that throw, but the exception ends the parse, so the raised count is not used again.
            if (++depth_ > kMaxNesting) {
                throw NrbfError("objects nested too deeply" + atByte(offset));
            }
        }
        ~NestingGuard() { --depth_; }
        NestingGuard(const NestingGuard&) = delete;
        NestingGuard& operator=(const NestingGuard&) = delete;

    private:
        int& depth_;
    };

    void readHeader() {
        if (in_.atEnd()) {
            throw NrbfError("empty input: not a serialization stream");
        }
        if (in_.u8() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            throw NrbfError("not a serialization stream (no stream header at byte 0)");
        }
        // The root is known by id from the start, but its object comes later; checkReferences
        // makes sure that it did appear.
        graph_.rootId = in_.i32();
        in_.i32();  // header id: names remoting headers, which a plain object graph has none of
        const std::int32_t major = in_.i32();
        const std::int32_t minor = in_.i32();
        if (major != kMajorVersion || minor != kMinorVersion) {
            throw NrbfError("unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));
        }
    }

    // Called from the top level and from readSlot, since a library record may also stand in front
    // of a value inside an object.
    void readLibrary() {
        const std::size_t start = in_.offset();
        const std::int32_t id = in_.i32();
        std::string name = in_.lengthPrefixedString();
        if (!graph_.libraries.emplace(id, std::move(name)).second) {
            throw NrbfError("library id " + std::to_string(id) + " appears twice" + atByte(start));
        }
    }

    // A count whose items each take at least `minBytesEach` bytes: bounded by what is left.
    std::int32_t readBoundedCount(const char* what, std::size_t minBytesEach) {
        const std::size_t start = in_.offset();
        const std::int32_t count = readLength(what);
        // Checked before the caller reserves memory, so a count of 1000 with 200 bytes left fails
        // here instead of allocating. The 64-bit product cannot overflow for the small sizes
        // passed in.
        if (static_cast<std::uint64_t>(count) * minBytesEach > in_.remaining()) {
            throw NrbfError(std::string(what) + " count " + std::to_string(count) + " does not fit in the input" +
                            atByte(start));
        }
        return count;
    }

    // Rejects only negative counts. It does not compare with the bytes left, because an array of
    // many nulls may be written in a few bytes; callers whose items take space check that
    // themselves.
    std::int32_t readLength(const char* what) {
        const std::size_t start = in_.offset();
        const std::int32_t length = in_.i32();
        if (length < 0) {
            throw NrbfError(std::string("negative ") + what + " count" + atByte(start));
        }
        return length;
    }

    PrimitiveType readPrimitiveType() {
        const std::size_t start = in_.offset();
        return toValuePrimitiveType(in_.u8(), start);
    }

    BinaryType readBinaryType() {
        const std::size_t start = in_.offset();
        const std::uint8_t code = in_.u8();
        // PrimitiveArray is the highest kind code, so one comparison covers the range.
        if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            throw NrbfError("unknown member type kind " + std::to_string(code) + atByte(start));
        }
        return static_cast<BinaryType>(code);
    }

    // Reads the detail that follows for one kind. Kinds in the default branch have none in the
    // stream, and reading even a byte for them would shift everything after it.
    TypeInfo readTypeInfo(BinaryType kind) {
        TypeInfo info;
        info.kind = kind;
        switch (kind) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            info.primitive = readPrimitiveType();
            break;
        case BinaryType::SystemClass:
            info.className = in_.lengthPrefixedString();
            break;
        case BinaryType::Class:
            info.className = in_.lengthPrefixedString();
            info.libraryId = readLibraryId();
            break;
        default:
            break;
        }
        return info;
    }

    // Libraries may be defined after their first use; all uses are checked at the end.
    std::int32_t readLibraryId() {
        const std::size_t start = in_.offset();
        const std::int32_t id = in_.i32();
        // Kept with its position so that checkReferences can say where an undefined library was
        // used.
        libraryUses_.emplace_back(id, start);
        return id;
    }

    // The type byte has already been consumed and `start` is its position, used in messages. Reads
    // the rest of the record, including objects nested in it, stores the result in the graph and
    // returns its id for the caller's ObjectRef.
    std::int32_t readObjectRecord(RecordType type, std::size_t start) {
        const NestingGuard guard(depth_, start);
        switch (type) {
        case RecordType::ClassWithId:
            return readClassWithId(start);
        case RecordType::SystemClassWithMembers:
            return readClass(start, /*withTypes=*/false, /*withLibrary=*/false);
        case RecordType::ClassWithMembers:
            return readClass(start, false, true);
        case RecordType::SystemClassWithMembersAndTypes:
            return readClass(start, true, false);
        case RecordType::ClassWithMembersAndTypes:
            return readClass(start, true, true);
        case RecordType::BinaryObjectString: {
            const std::int32_t id = in_.i32();
            addObject(id, StringObject{in_.lengthPrefixedString()}, start);
            return id;
        }
        case RecordType::BinaryArray:
            return readBinaryArray(start);
        case RecordType::ArraySinglePrimitive:
            return readArraySingle(start, BinaryType::Primitive);
        case RecordType::ArraySingleObject:
            return readArraySingle(start, BinaryType::Object);
        default:
            return readArraySingle(start, BinaryType::String);
        }
    }

    // Reads a class record that carries its own description. The two flags tell which optional
    // parts follow the member names: types, then the library id.
    std::int32_t readClass(std::size_t start, bool withTypes, bool withLibrary) {
        const std::int32_t id = in_.i32();
        auto layout = std::make_shared<ClassLayout>();
        layout->name = in_.lengthPrefixedString();
        // Each name takes at least its length byte, hence the minimum of 1.
        const std::int32_t count = readBoundedCount("member", 1);
        layout->memberNames.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            layout->memberNames.push_back(in_.lengthPrefixedString());
        }
        if (withTypes) {
            // The kinds of all members come before the details of the first, so they have to be
            // collected before readTypeInfo can be called.
            std::vector<BinaryType> kinds;
            kinds.reserve(static_cast<std::size_t>(count));
            for (std::int32_t i = 0; i < count; ++i) {
                kinds.push_back(readBinaryType());
            }
            layout->memberTypes.emplace();
            layout->memberTypes->reserve(kinds.size());
            for (const BinaryType kind : kinds) {
                layout->memberTypes->push_back(readTypeInfo(kind));
            }
        }
        if (withLibrary) {
            layout->libraryId = readLibraryId();
        }
        // Registered before the member values are read: a member may hold an inline object of the
        // same class, written as ClassWithId, which looks the description up here.
        if (!layouts_.emplace(id, layout).second) {
            throw NrbfError("object id " + std::to_string(id) + " appears twice" + atByte(start));
        }
        std::vector<Value> members = readMemberValues(*layout);
        // The object is stored after its members, so inline children enter the graph first. A
        // child referring back to this object is still fine, because references are checked at the
        // end.
        addObject(id, ClassObject{std::move(layout), std::move(members)}, start);
        return id;
    }

    // An object whose class was described earlier; it shares that ClassLayout instead of copying
    // it.
    std::int32_t readClassWithId(std::size_t start) {
        const std::int32_t id = in_.i32();
        const std::int32_t metadataId = in_.i32();
        // Only ids of records that carried a description are in this map. The id of another
        // ClassWithId object does not work as a metadata id.
        const auto found = layouts_.find(metadataId);
        if (found == layouts_.end()) {
            throw NrbfError("object " + std::to_string(id) + " refers to the class of object " +
                            std::to_string(metadataId) + ", which has not appeared before it" + atByte(start));
        }
        std::shared_ptr<const ClassLayout> layout = found->second;
        std::vector<Value> members = readMemberValues(*layout);
        addObject(id, ClassObject{std::move(layout), std::move(members)}, start);
        return id;
    }

    // Returns exactly one value per member name, which is what lets users of ClassObject pair the
    // two by index.
    std::vector<Value> readMemberValues(const ClassLayout& layout) {
        const std::size_t count = layout.memberNames.size();
        std::vector<Value> values;
        values.reserve(count);
        while (values.size() < count) {
            const std::size_t i = values.size();
            // Members declared primitive are written bare, without a record code. If the stream
            // left the types out, each value goes through readSlot, and a primitive then has to
            // come with its own type code.
            if (layout.memberTypes && (*layout.memberTypes)[i].kind == BinaryType::Primitive) {
                values.emplace_back(readPrimitive(in_, (*layout.memberTypes)[i].primitive));
                continue;
            }
            const std::size_t start = in_.offset();
            Slot slot = readSlot();
            if (slot.nullRun == 0) {
                values.push_back(std::move(slot.value));
            } else if (static_cast<std::uint64_t>(slot.nullRun) <= count - i) {
                // One run can fill several members: with 5 members and 2 already read, a run of 3
                // completes the object, while a run of 4 is an error.
                values.resize(i + static_cast<std::size_t>(slot.nullRun), NullValue{});
            } else {
                throw NrbfError("run of " + std::to_string(slot.nullRun) + " nulls is longer than the " +
                                std::to_string(count - i) + " members left" + atByte(start));
            }
        }
        return values;
    }

    // Reads the next value of an object or array. An inline object is parsed completely here,
    // through readObjectRecord, and only its id is returned.
    Slot readSlot() {
        for (;;) {
            const std::size_t start = in_.offset();
            const std::uint8_t code = in_.u8();
            switch (static_cast<RecordType>(code)) {
            // A library record is not a value: store it and go round again for the record that
            // fills the slot.
            case RecordType::BinaryLibrary:
                readLibrary();
                continue;
            case RecordType::ObjectNull:
                return Slot{NullValue{}, 1};
            case RecordType::ObjectNullMultiple256: {
                const std::uint8_t run = in_.u8();
                // A run of 0 has to be refused, since a nullRun of 0 tells the caller that a real
                // value is present.
                if (run == 0) {
                    throw NrbfError("empty run of nulls" + atByte(start));
                }
                return Slot{NullValue{}, run};
            }
            case RecordType::ObjectNullMultiple: {
                const std::int32_t run = in_.i32();
                if (run <= 0) {
                    throw NrbfError("empty run of nulls" + atByte(start));
                }
                return Slot{NullValue{}, run};
            }
            case RecordType::MemberReference: {
                const std::int32_t id = in_.i32();
                // The target may not have been read yet, so its id and position are noted for the
                // check at the end.
                references_.emplace_back(id, start);
                return Slot{ObjectRef{id}, 0};
            }
            case RecordType::MemberPrimitiveTyped: {
                const PrimitiveType type = readPrimitiveType();
                return Slot{readPrimitive(in_, type), 0};
            }
            default:
                if (isObjectRecord(code)) {
                    return Slot{ObjectRef{readObjectRecord(static_cast<RecordType>(code), start)}, 0};
                }
                throw NrbfError("unexpected " + recordName(code) + " inside an object" + atByte(start));
            }
        }
    }

    // ArraySinglePrimitive, ArraySingleObject, ArraySingleString: one dimension, from 0.
    std::int32_t readArraySingle(std::size_t start, BinaryType elementKind) {
        ArrayObject array;
        const std::int32_t id = in_.i32();
        // Not bounded by the input yet; readPrimitiveElements does that for packed values, while
        // record elements may be covered by null runs.
        array.lengths = {readLength("element")};
        array.length = array.lengths[0];
        array.elementType.kind = elementKind;
        if (elementKind == BinaryType::Primitive) {
            array.elementType.primitive = readPrimitiveType();
            readPrimitiveElements(array);
        } else {
            readElementRecords(array);
        }
        addObject(id, std::move(array), start);
        return id;
    }

    // Reads the general array form, with a shape, any rank up to kMaxRank and a declared element
    // type. Elements of all dimensions end up in one flat sequence.
    std::int32_t readBinaryArray(std::size_t start) {
        ArrayObject array;
        const std::int32_t id = in_.i32();
        const std::uint8_t shape = in_.u8();
        if (shape > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) {
            throw NrbfError("unknown array shape " + std::to_string(shape) + atByte(start));
        }
        array.shape = static_cast<BinaryArrayType>(shape);
        const std::int32_t rank = in_.i32();
        if (rank < 1 || rank > kMaxRank) {
            throw NrbfError("array rank " + std::to_string(rank) + " out of range" + atByte(start));
        }
        array.length = 1;
        for (std::int32_t i = 0; i < rank; ++i) {
            array.lengths.push_back(readLength("element"));
            // Tested after each dimension: 65536 by 65536 gives 4294967296 and throws. A dimension
            // of 0 makes the total 0, and no elements are read.
            array.length *= array.lengths.back();
            if (array.length > kMaxArrayLength) {
                throw NrbfError("array too large" + atByte(start));
            }
        }
        // These shapes have one Int32 per dimension between the lengths and the element type, 8
        // bytes for rank 2. They must be consumed or the type would be read from the wrong place.
        const bool hasLowerBounds = array.shape == BinaryArrayType::SingleOffset ||
                                    array.shape == BinaryArrayType::JaggedOffset ||
                                    array.shape == BinaryArrayType::RectangularOffset;
        if (hasLowerBounds) {
            // Lower bounds only shift indices; nothing here indexes by them.
            in_.bytes(4 * static_cast<std::size_t>(rank));
        }
        array.elementType = readTypeInfo(readBinaryType());
        // Only elements of kind Primitive are packed without record codes. Elements that are
        // themselves primitive arrays arrive as records, like other objects.
        if (array.elementType.kind == BinaryType::Primitive) {
            readPrimitiveElements(array);
        } else {
            readElementRecords(array);
        }
        addObject(id, std::move(array), start);
        return id;
    }

    void readPrimitiveElements(ArrayObject& array) {
        const PrimitiveType type = array.elementType.primitive;
        // Comes before the reserve below, so memory is claimed only for values the input could
        // hold: 1000 Int32 values need 4000 bytes left.
        if (static_cast<std::uint64_t>(array.length) * minimumWidth(type) > in_.remaining()) {
            throw NrbfError("array of " + std::to_string(array.length) + " values does not fit in the input" +
                            atByte(in_.offset()));
        }
        array.elements.reserve(static_cast<std::size_t>(array.length));
        for (std::int64_t i = 0; i < array.length; ++i) {
            array.elements.emplace_back(i, readPrimitive(in_, type));
        }
    }

    // Reads slots until the array is covered. For length 8, three references and a run of 5 nulls
    // store indexes 0 to 2 and move the index to 8. Each slot advances by at least one, so the
    // loop ends.
    void readElementRecords(ArrayObject& array) {
        std::int64_t index = 0;
        while (index < array.length) {
            const std::size_t start = in_.offset();
            Slot slot = readSlot();
            if (slot.nullRun == 0) {
                array.elements.emplace_back(index, std::move(slot.value));
                ++index;
            } else if (slot.nullRun <= array.length - index) {
                index += slot.nullRun;
            } else {
                throw NrbfError("run of " + std::to_string(slot.nullRun) + " nulls is longer than the " +
                                std::to_string(array.length - index) + " elements left" + atByte(start));
            }
        }
    }

    // The one place where objects enter the graph, which is what keeps ids unique across classes,
    // arrays and strings. Id 0 is not accepted.
    void addObject(std::int32_t id, Object object, std::size_t start) {
        if (id == 0) {
            throw NrbfError("object id 0" + atByte(start));
        }
        if (!graph_.objects.emplace(id, std::move(object)).second) {
            throw NrbfError("object id " + std::to_string(id) + " appears twice" + atByte(start));
        }
    }

    // Establishes what Graph promises its users: references, library ids and the root all resolve.
    // Errors give the position of the use, because the missing target has none.
    void checkReferences() const {
        for (const auto& [id, offset] : references_) {
            if (!graph_.objects.contains(id)) {
                throw NrbfError("reference to object " + std::to_string(id) + atByte(offset) + ", which never appears");
            }
        }
        for (const auto& [id, offset] : libraryUses_) {
            if (!graph_.libraries.contains(id)) {
                throw NrbfError("use of library " + std::to_string(id) + atByte(offset) + ", which never appears");
            }
        }
        if (!graph_.objects.contains(graph_.rootId)) {
            throw NrbfError("the root object " + std::to_string(graph_.rootId) + " never appears");
        }
    }

    ByteReader in_;
    Graph graph_;
    // Class descriptions by the id of the object that carried them, for ClassWithId.
    std::unordered_map<std::int32_t, std::shared_ptr<const ClassLayout>> layouts_;
    // Filled by readSlot while parsing and read once by checkReferences; duplicates are harmless.
    std::vector<std::pair<std::int32_t, std::size_t>> references_;   // id, where
    std::vector<std::pair<std::int32_t, std::size_t>> libraryUses_;  // id, where
    // Number of object records currently open, changed only by NestingGuard.
    int depth_ = 0;
};

}  // namespace

// The graph holds its texts as its own strings, so `bytes` needs to stay valid only during this
// call.
Graph readGraph(std::string_view bytes) { return StreamParser(bytes).parse(); }

}  // namespace orchard::game::nrbf
