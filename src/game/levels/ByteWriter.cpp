#include "game/levels/ByteWriter.h"

#include <bit>
#include <stdexcept>

namespace orchard::game::nrbf {

void ByteWriter::u8(std::uint8_t value) {
    bytes_.push_back(static_cast<char>(value));
}

void ByteWriter::u32(std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        u8(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void ByteWriter::i32(std::int32_t value) {
    u32(static_cast<std::uint32_t>(value));
}

void ByteWriter::f32(float value) {
    u32(std::bit_cast<std::uint32_t>(value));
}

void ByteWriter::lengthPrefixedString(std::string_view text) {
    if (text.size() > 0x7FFFFFFFu) {
        throw std::length_error("text too long for a serialization stream");
    }
    auto length = static_cast<std::uint32_t>(text.size());
    do {
        const auto low = static_cast<std::uint8_t>(length & 0x7F);
        length >>= 7;
        u8(length != 0 ? static_cast<std::uint8_t>(low | 0x80) : low);
    } while (length != 0);
    bytes_.append(text);
}

}  // namespace orchard::game::nrbf
