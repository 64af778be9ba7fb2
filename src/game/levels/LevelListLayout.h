#pragma once
// The classes of the level list file as the stream describes them: names,
// member names and member types, shared by its writer and its reader.

#include <array>
#include <cstdint>
#include <string_view>

#include "game/levels/NrbfFormat.h"

namespace orchard::game::levels_layout {

/// Simple name of the library that declares `Map`. Readers that resolve types by
/// name (the runtime's formatter) need `Map` in a library of this name.
inline constexpr std::string_view kGameLibrary = "OrchardGame";
inline constexpr std::string_view kLibraryQualifiers = ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kListClassPrefix = "System.Collections.Generic.List`1[[Map, ";
/// The stream's class names for a LevelRecord and for the list's item array.
inline constexpr std::string_view kRecordClass = "Map";
inline constexpr std::string_view kRecordArrayClass = "Map[]";

/// Object and library ids as the runtime's formatter hands them out, and as we
/// write them: the root list first, the library, the item array, then the records
/// in list order, then the records' Fruits arrays in the same order.
inline constexpr std::int32_t kListId = 1;
inline constexpr std::int32_t kLibraryId = 2;
inline constexpr std::int32_t kItemsId = 3;
inline constexpr std::int32_t kFirstRecordId = 4;

/// A member as declared: kind, plus the primitive type or class name that kind needs.
struct MemberDeclaration {
    std::string_view name;
    nrbf::BinaryType kind;
    nrbf::PrimitiveType primitive = nrbf::PrimitiveType::Int32;
    std::string_view className = {};
};

using nrbf::BinaryType;
using nrbf::PrimitiveType;

inline constexpr std::array<MemberDeclaration, 3> kListMembers = {{
    {"_items", BinaryType::Class, PrimitiveType::Int32, kRecordArrayClass},
    {"_size", BinaryType::Primitive, PrimitiveType::Int32},
    {"_version", BinaryType::Primitive, PrimitiveType::Int32},
}};

/// The members of the stream's `Map` (LevelRecord's fields, under their file
/// names) in declaration order; the order is part of the format.
inline constexpr std::array<MemberDeclaration, 11> kRecordMembers = {{
    {"Level", BinaryType::Primitive, PrimitiveType::Int32},
    {"TargetScore", BinaryType::Primitive, PrimitiveType::Int32},
    {"LimitTime", BinaryType::Primitive, PrimitiveType::Single},
    {"Fruits", BinaryType::PrimitiveArray, PrimitiveType::Int32},
    {"Freeze", BinaryType::Primitive, PrimitiveType::Int32},
    {"Power1", BinaryType::Primitive, PrimitiveType::Int32},
    {"Power2", BinaryType::Primitive, PrimitiveType::Int32},
    {"Power3", BinaryType::Primitive, PrimitiveType::Int32},
    {"Stars", BinaryType::Primitive, PrimitiveType::Int32},
    {"Locked", BinaryType::Primitive, PrimitiveType::Boolean},
    {"HightScore", BinaryType::Primitive, PrimitiveType::Int32},
}};

}  // namespace orchard::game::levels_layout
