#pragma once
// The object graph of a serialization stream, as read: every object by its id,
// every library by its id, and the root's id. It knows nothing about levels;
// the level list reader walks it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "game/levels/NrbfFormat.h"

namespace orchard::game::nrbf {

/// A primitive value as stored: `bits` holds fixed-size values (little-endian
/// integer of their width, floats bit for bit); `text` holds Char (UTF-8) and Decimal.
struct PrimitiveValue {
    PrimitiveType type = PrimitiveType::Int32;
    std::uint64_t bits = 0;
    std::string text;
};

struct NullValue {};

/// Another object of the graph, whether written inline or referenced by id.
struct ObjectRef {
    std::int32_t id = 0;
};

using Value = std::variant<NullValue, PrimitiveValue, ObjectRef>;

/// The declared type of a member or of an array's elements.
struct TypeInfo {
    BinaryType kind = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Int32;  ///< for Primitive and PrimitiveArray
    std::string className;                           ///< for SystemClass and Class
    std::int32_t libraryId = 0;                      ///< for Class
};

/// A class as described once in the stream and shared by every object of it.
struct ClassLayout {
    std::string name;
    std::optional<std::int32_t> libraryId;  ///< empty for classes of the runtime's core library
    std::vector<std::string> memberNames;
    std::optional<std::vector<TypeInfo>> memberTypes;  ///< empty when the writer left types out
};

struct ClassObject {
    std::shared_ptr<const ClassLayout> layout;
    std::vector<Value> members;  ///< one per member name, in layout order
};

/// An array. Elements are kept sparse (nulls left out) so that a long run of
/// nulls written in a few bytes costs no memory.
struct ArrayObject {
    BinaryArrayType shape = BinaryArrayType::Single;
    std::vector<std::int32_t> lengths;  ///< one per dimension
    TypeInfo elementType;
    std::int64_t length = 0;                               ///< element count over all dimensions
    std::vector<std::pair<std::int64_t, Value>> elements;  ///< non-null elements, ascending index
};

struct StringObject {
    std::string text;
};

using Object = std::variant<ClassObject, ArrayObject, StringObject>;

/// A whole stream. Every reference in it names an object that is present, and
/// every library id used is present: the reader checks both before returning.
struct Graph {
    std::int32_t rootId = 0;
    std::unordered_map<std::int32_t, Object> objects;
    std::unordered_map<std::int32_t, std::string> libraries;

    /// The object with `id`. @throws NrbfError when there is none.
    const Object& object(std::int32_t id) const;
};

}  // namespace orchard::game::nrbf
