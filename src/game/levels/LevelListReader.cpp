/*
 * Turns the bytes of a level list file into LevelRecord objects. The quick reader gets the first
 * try; when it declines, the bytes are parsed into an object graph, and a builder walks that graph
 * from the root list to its item array, to each record and to each record's Fruits array. Every
 * step checks class, member names and types before it reads a value, because members are
 * afterwards taken by position. The builder remembers finished records and arrays by object id, so
 * references to one stream object end in one shared C++ object. A mismatch found by the builder
 * ends in a LevelListTypeError and no partial list is returned.
 */
#include <bit>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <variant>

#include "game/levels/LevelListCodec.h"
#include "game/levels/LevelListDirectReader.h"
#include "game/levels/LevelListLayout.h"
#include "game/levels/NrbfError.h"
#include "game/levels/NrbfReader.h"

namespace orchard::game {

namespace {

using namespace levels_layout;
using nrbf::ArrayObject;
using nrbf::BinaryArrayType;
using nrbf::ClassObject;
using nrbf::Graph;
using nrbf::LevelListTypeError;
using nrbf::ObjectRef;
using nrbf::PrimitiveValue;
using nrbf::TypeInfo;
using nrbf::Value;

std::string primitiveName(PrimitiveType type) {
    // Indexed by the numeric value of PrimitiveType, so the order must follow the format's codes:
    // Int32 is 8 and Single is 11. The "?" entries hold the places of codes 0 and 4.
    static const char* const names[] = {"?",        "Boolean",  "Byte",   "Char",   "?",     "Decimal",
                                        "Double",   "Int16",    "Int32",  "Int64",  "SByte", "Single",
                                        "TimeSpan", "DateTime", "UInt16", "UInt32", "UInt64"};
    const auto code = static_cast<std::size_t>(type);
    // The bound keeps a code above 16 from reading past the table, which matters because this runs
    // while an error message is being built.
    return code < std::size(names) ? names[code] : "?";
}

std::string describe(const TypeInfo& type) {
    switch (type.kind) {
    case BinaryType::Primitive:
        return primitiveName(type.primitive);
    case BinaryType::String:
        return "String";
    case BinaryType::Object:
        return "Object";
    case BinaryType::SystemClass:
    case BinaryType::Class:
        return "class " + type.className;
    case BinaryType::ObjectArray:
        return "Object[]";
    case BinaryType::StringArray:
        return "String[]";
    case BinaryType::PrimitiveArray:
        return primitiveName(type.primitive) + "[]";
    }
    // Reached when the kind holds a number that none of the cases names.
    return "?";
}

// Compares the kind first, then just the detail that kind needs. Fruits, for example, wants a
// PrimitiveArray of Int32, so a declared Int64 array fails on the primitive type. For classes the
// name alone counts; the library is not compared.
bool matches(const TypeInfo& declared, const MemberDeclaration& wanted) {
    if (declared.kind != wanted.kind) {
        return false;
    }
    switch (wanted.kind) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
        return declared.primitive == wanted.primitive;
    case BinaryType::Class:
        return declared.className == wanted.className;
    default:
        return true;
    }
}

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Walks the graph from its root, checking every step against the level list's
// classes, and builds one C++ object per stream object.
class LevelListBuilder {
public:
    explicit LevelListBuilder(const Graph& graph) : graph_(graph) {}

    // Checks the list object before its contents: members 0, 1 and 2 may be read by index only
    // after checkMembers has confirmed their names and order.
    LevelList build() {
        const ClassObject& list = classObject(graph_.rootId, "the root object");
        checkMembers(list, kListMembers, "the root object (a list of level records)");
        const std::int32_t size = primitive<std::int32_t>(list, 1, "the list");
        primitive<std::int32_t>(list, 2, "the list");  // _version: checked, not kept; nothing uses it
        // Has to come before the cast to size_t below, which would turn -1 into a huge count.
        if (size < 0) {
            fail("the list's _size is negative (" + std::to_string(size) + ")");
        }
        // The array's length is the list's capacity, so it may exceed _size: 5 records in 8 slots
        // is normal, 5 records in 4 slots is an error.
        const ArrayObject& items = recordArray(list);
        if (items.length < size) {
            fail("the list's _size " + std::to_string(size) + " exceeds its _items length " +
                 std::to_string(items.length));
        }
        // Indices are unique and ascending, so the first `size` elements fill
        // slots 0 to size - 1 exactly when the last of them is at size - 1.
        const auto& elements = items.elements;
        const auto filled = static_cast<std::size_t>(size);
        // With _size 3 and elements at slots 0 and 2, two elements are fewer than three. The scan
        // then stops at position 1, whose slot is 2, and reports record 2 of 3 as null.
        if (elements.size() < filled || (filled > 0 && elements[filled - 1].first != size - 1)) {
            std::size_t firstNull = 0;
            while (firstNull < elements.size() && elements[firstNull].first == static_cast<std::int64_t>(firstNull)) {
                ++firstNull;
            }
            fail("record " + std::to_string(firstNull + 1) + " of " + std::to_string(size) + " is null");
        }
        LevelList records;
        records.reserve(filled);
        // Elements past _size are ignored, even when they are not null.
        for (std::size_t i = 0; i < filled; ++i) {
            const auto* ref = std::get_if<ObjectRef>(&elements[i].second);
            if (ref == nullptr) {
                fail("record " + std::to_string(i + 1) + " is not an object");
            }
            records.push_back(record(ref->id, i));
        }
        return records;
    }

private:
    // Being noreturn, it lets callers use a pointer right after the check that calls it, with no
    // else branch.
    [[noreturn]] static void fail(const std::string& message) {
        throw LevelListTypeError("not a list of level records: " + message);
    }

    const ClassObject& classObject(std::int32_t id, const std::string& what) const {
        const auto* object = std::get_if<ClassObject>(&graph_.object(id));
        if (object == nullptr) {
            fail(what + " (object " + std::to_string(id) + ") is not a class object");
        }
        return *object;
    }

    // Follows a reference to an array. The result has a single dimension, so callers can rely on
    // `length` alone.
    const ArrayObject& arrayObject(const Value& value, const std::string& what) const {
        const auto* ref = std::get_if<ObjectRef>(&value);
        if (ref == nullptr) {
            fail(what + " is " + (std::holds_alternative<nrbf::NullValue>(value) ? "null" : "not an object"));
        }
        const auto* array = std::get_if<ArrayObject>(&graph_.object(ref->id));
        if (array == nullptr || array->shape != BinaryArrayType::Single || array->lengths.size() != 1) {
            fail(what + " (object " + std::to_string(ref->id) + ") is not a one-dimensional array");
        }
        return *array;
    }

    // Names must agree in number, spelling and order, since values are later fetched by index. The
    // count is compared first, which keeps the loop from reading past a shorter name list.
    template <std::size_t N>
    static void checkMembers(const ClassObject& object, const std::array<MemberDeclaration, N>& declarations,
                             const std::string& what) {
        const nrbf::ClassLayout& layout = *object.layout;
        bool sameNames = layout.memberNames.size() == N;
        for (std::size_t i = 0; sameNames && i < N; ++i) {
            sameNames = layout.memberNames[i] == declarations[i].name;
        }
        if (!sameNames) {
            std::string names;
            for (const std::string& name : layout.memberNames) {
                names += (names.empty() ? "" : ", ") + inQuotes(name);
            }
            fail(what + " of class " + inQuotes(layout.name) + " has the members (" + names + ")");
        }
        // A stream may leave out the member types. The values are still checked one by one, in
        // primitive(), fruits() and recordArray().
        if (!layout.memberTypes) {
            return;
        }
        for (std::size_t i = 0; i < N; ++i) {
            const TypeInfo& declared = (*layout.memberTypes)[i];
            if (!matches(declared, declarations[i])) {
                fail(what + ": member " + inQuotes(declarations[i].name) + " is declared as " + describe(declared));
            }
        }
    }

    // A primitive member; its type is checked whether it came from the class
    // description or, in streams without one, from the value's own record.
    template <typename T>
    static T primitive(const ClassObject& object, std::size_t index, const std::string& what) {
        // The index is not checked here: checkMembers must have passed for this object first.
        const std::string_view name = object.layout->memberNames[index];
        const auto* value = std::get_if<PrimitiveValue>(&object.members[index]);
        constexpr PrimitiveType kExpected = std::is_same_v<T, float>  ? PrimitiveType::Single
                                            : std::is_same_v<T, bool> ? PrimitiveType::Boolean
                                                                      : PrimitiveType::Int32;
        // The pointer is null when the member holds a reference or a null instead of a primitive.
        if (value == nullptr || value->type != kExpected) {
            fail(what + ": member " + inQuotes(name) + " is not a " + primitiveName(kExpected) + " value");
        }
        // The value sits in the low 32 bits as a raw pattern, so it is reinterpreted, not
        // converted: 0x3F800000 becomes 1.0f.
        if constexpr (std::is_same_v<T, float>) {
            return std::bit_cast<float>(static_cast<std::uint32_t>(value->bits));
        } else if constexpr (std::is_same_v<T, bool>) {
            return value->bits != 0;
        } else {
            // Going through uint32_t keeps the sign pattern: 0xFFFFFFFF becomes -1.
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(value->bits));
        }
    }

    const ArrayObject& recordArray(const ClassObject& list) const {
        const ArrayObject& items = arrayObject(list.members[0], "the list's _items");
        const TypeInfo& element = items.elementType;
        // Checked here as well as in the list's declaration, because that declaration may be
        // absent and the array states its own element type.
        if (element.kind != BinaryType::Class || element.className != kRecordClass) {
            fail("the list's _items holds " + describe(element) + ", not class Map");
        }
        return items;
    }

    // Builds the record with this object id, or returns the one already built: if slots 0 and 1
    // both refer to object 4, both list entries share one LevelRecord. The index serves the error
    // messages alone.
    std::shared_ptr<LevelRecord> record(std::int32_t id, std::size_t index) {
        if (const auto found = records_.find(id); found != records_.end()) {
            return found->second;
        }
        const std::string what = "record " + std::to_string(index + 1) + " (object " + std::to_string(id) + ")";
        const ClassObject& object = classObject(id, what);
        // checkMembers compares member names but not the class name, so another class with the
        // same members has to be turned away here.
        if (object.layout->name != kRecordClass) {
            fail(what + " is of class " + inQuotes(object.layout->name) + ", not Map");
        }
        checkMembers(object, kRecordMembers, what);
        auto record = std::make_shared<LevelRecord>();
        // The numbers 0 to 10 are positions in kRecordMembers; a change of order there must be
        // repeated here.
        record->level = primitive<std::int32_t>(object, 0, what);
        record->targetScore = primitive<std::int32_t>(object, 1, what);
        record->timeLimit = primitive<float>(object, 2, what);
        record->fruitKinds = fruits(object.members[3], what + ": Fruits");
        record->frozenPieces = primitive<std::int32_t>(object, 4, what);
        record->power1Pieces = primitive<std::int32_t>(object, 5, what);
        record->power2Pieces = primitive<std::int32_t>(object, 6, what);
        record->power3Pieces = primitive<std::int32_t>(object, 7, what);
        record->stars = primitive<std::int32_t>(object, 8, what);
        record->locked = primitive<bool>(object, 9, what);
        record->highScore = primitive<std::int32_t>(object, 10, what);
        // Stored after every member has been read, so the map never holds a half-filled record.
        records_.emplace(id, record);
        return record;
    }

    std::shared_ptr<FruitSet> fruits(const Value& value, const std::string& what) {
        const ArrayObject& array = arrayObject(value, what);
        // The get cannot fail, since arrayObject has already thrown for any value that is not a
        // reference.
        const std::int32_t id = std::get<ObjectRef>(value).id;
        if (const auto found = fruits_.find(id); found != fruits_.end()) {
            return found->second;
        }
        if (array.elementType.kind != BinaryType::Primitive || array.elementType.primitive != PrimitiveType::Int32) {
            fail(what + " holds " + describe(array.elementType) + ", not Int32");
        }
        auto fruits = std::make_shared<FruitSet>();
        // Must precede the loop, which reads as many elements as FruitSet has. The 5 in the
        // message is written out and has to follow that size.
        if (array.length != static_cast<std::int64_t>(fruits->size())) {
            fail(what + " has " + std::to_string(array.length) + " entries, not 5");
        }
        for (std::size_t i = 0; i < fruits->size(); ++i) {
            // Element i is taken as slot i without a look at its stored index, as an array of
            // primitives has no null slots to skip.
            const auto& element = std::get<PrimitiveValue>(array.elements[i].second);
            (*fruits)[i] = static_cast<std::int32_t>(static_cast<std::uint32_t>(element.bits));
        }
        fruits_.emplace(id, fruits);
        return fruits;
    }

    // Held by reference: the graph must outlive the builder.
    const Graph& graph_;
    // Both maps are keyed by the stream's object id and share ownership with the returned list, so
    // the records outlive the builder.
    std::unordered_map<std::int32_t, std::shared_ptr<LevelRecord>> records_;
    std::unordered_map<std::int32_t, std::shared_ptr<FruitSet>> fruits_;
};

}  // namespace

LevelList decodeLevelList(std::string_view bytes) {
    // The test is whether a list came back, not whether it has records: an empty list in the
    // written layout is a full answer and does not go on to the graph reader.
    if (std::optional<LevelList> records = readWrittenLayout(bytes)) {
        return std::move(*records);
    }
    return decodeLevelListGraph(bytes);
}

LevelList decodeLevelListGraph(std::string_view bytes) {
    const Graph graph = nrbf::readGraph(bytes);
    // The result holds no pointers into the graph, which is destroyed on return.
    return LevelListBuilder(graph).build();
}

}  // namespace orchard::game
