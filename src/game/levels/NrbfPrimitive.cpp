/*
 * Decodes single primitive values of the stream. A type code is checked once by
 * toValuePrimitiveType; the resulting type then selects both the least size used to bound element
 * counts and the way readPrimitive takes the value from the reader.
 */
#include "game/levels/NrbfPrimitive.h"

#include <string>

#include "game/levels/NrbfError.h"

namespace orchard::game::nrbf {

// The valid codes run from Boolean to UInt64 with a gap at 4, which is unassigned, so a range
// check alone would let 4 through.
PrimitiveType toValuePrimitiveType(std::uint8_t code, std::size_t offset) {
    const bool valid = code >= static_cast<std::uint8_t>(PrimitiveType::Boolean) &&
                       code <= static_cast<std::uint8_t>(PrimitiveType::UInt64) && code != 4;
    if (!valid) {
        throw NrbfError("unknown primitive type " + std::to_string(code) + " at byte " + std::to_string(offset));
    }
    return static_cast<PrimitiveType>(code);
}

// For fixed-size types this is the exact width, and readPrimitive relies on it to choose how much
// to read.
std::size_t minimumWidth(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        return 8;
    // One-byte types, and also Char and Decimal: a Char has at least its lead byte, a Decimal at
    // least its length byte.
    default:
        return 1;
    }
}

namespace {

// A Char is one character in UTF-8: the lead byte tells how many follow.
std::string readUtf8Character(ByteReader& in) {
    const std::size_t start = in.offset();
    const std::uint8_t lead = in.u8();
    std::size_t following = 0;
    // For example, lead byte 0xE2 announces two more bytes. Values 0x80 to 0xBF and from 0xF8 up
    // cannot start a character and are rejected.
    if (lead < 0x80) {
        following = 0;
    } else if (lead >= 0xC0 && lead < 0xE0) {
        following = 1;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        following = 2;
    } else if (lead >= 0xF0 && lead < 0xF8) {
        following = 3;
    } else {
        throw NrbfError("malformed character at byte " + std::to_string(start));
    }
    std::string text(1, static_cast<char>(lead));
    text.append(in.bytes(following));
    return text;
}

}  // namespace

PrimitiveValue readPrimitive(ByteReader& in, PrimitiveType type) {
    PrimitiveValue value;
    value.type = type;
    switch (type) {
    case PrimitiveType::Char:
        value.text = readUtf8Character(in);
        break;
    case PrimitiveType::Decimal:
        value.text = in.lengthPrefixedString();
        break;
    // Char and Decimal must be handled before this point, since their least width of 1 would read
    // them as a single byte. Signed values are not sign-extended: an Int16 of -1 gives bits
    // 0xFFFF.
    default:
        switch (minimumWidth(type)) {
        case 1:
            value.bits = in.u8();
            break;
        case 2:
            value.bits = in.u16();
            break;
        case 4:
            value.bits = in.u32();
            break;
        default:
            value.bits = in.u64();
            break;
        }
        break;
    }
    return value;
}

}  // namespace orchard::game::nrbf
