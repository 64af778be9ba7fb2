/*
 * Decodes little-endian numbers and length-prefixed text from a buffer by moving one offset
 * forward. The reads all go through bytes(), which checks the length before it advances, so a
 * failed check leaves the offset where that call found it.
 */
#include "game/levels/ByteReader.h"

#include "game/levels/NrbfError.h"

namespace orchard::game::nrbf {

void ByteReader::require(std::size_t count) const {
    // Compared with what is left, not as offset_ + count, which could wrap around for a huge
    // count.
    if (count > remaining()) {
        throw NrbfError("cut short at byte " + std::to_string(bytes_.size()) + " (needed " + std::to_string(count) +
                        " more at byte " + std::to_string(offset_) + ")");
    }
}

std::string_view ByteReader::bytes(std::size_t count) {
    require(count);
    std::string_view result = bytes_.substr(offset_, count);
    offset_ += count;
    return result;
}

std::uint8_t ByteReader::u8() { return static_cast<std::uint8_t>(bytes(1)[0]); }

std::uint16_t ByteReader::u16() {
    const std::string_view b = bytes(2);
    // The casts to unsigned stop a byte of 0x80 or more from being sign-extended into the other
    // bits.
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[0]) | (static_cast<std::uint8_t>(b[1]) << 8));
}

std::uint32_t ByteReader::u32() {
    const std::string_view b = bytes(4);
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<std::uint8_t>(b[static_cast<std::size_t>(i)]);
    }
    return value;
}

std::int32_t ByteReader::i32() { return static_cast<std::int32_t>(u32()); }

std::uint64_t ByteReader::u64() {
    // Two separate statements fix the order: the low half comes first in the stream.
    const std::uint64_t low = u32();
    const std::uint64_t high = u32();
    return low | (high << 32);
}

std::string ByteReader::lengthPrefixedString() {
    const std::size_t start = offset_;
    std::uint32_t length = 0;
    // Ends by the fifth byte at the latest, since a continuation bit there is itself above 0x07.
    // Example: AC 02 gives 0x2C | (2 << 7) = 300.
    for (int shift = 0;; shift += 7) {
        const std::uint8_t byte = u8();
        // The fifth byte may carry only the top bits of a 31-bit length.
        if (shift == 28 && byte > 0x07) {
            throw NrbfError("text length out of range at byte " + std::to_string(start));
        }
        length |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            break;
        }
    }
    return std::string(bytes(length));
}

}  // namespace orchard::game::nrbf
