/*
 * Holds the less frequent half of the writer: text, handing over the result, and growth. Written
 * bytes end at size_, and what lies beyond in bytes_ is spare room.
 */
#include "game/levels/ByteWriter.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <utility>

namespace orchard::game::nrbf {

void ByteWriter::f32(float value) { u32(std::bit_cast<std::uint32_t>(value)); }

void ByteWriter::lengthPrefixedString(std::string_view text) {
    if (text.size() > 0x7FFFFFFFu) {
        throw std::length_error("text too long for a serialization stream");
    }
    auto length = static_cast<std::uint32_t>(text.size());
    // Runs at least once, so empty text still gets its prefix byte 0. A length of 300 is written
    // as AC 02.
    do {
        const auto low = static_cast<std::uint8_t>(length & 0x7F);
        length >>= 7;
        u8(length != 0 ? static_cast<std::uint8_t>(low | 0x80) : low);
    } while (length != 0);
    if (!text.empty()) {
        std::memcpy(room(text.size()), text.data(), text.size());
    }
}

std::string ByteWriter::take() {
    // Cuts off the spare room, which must not reach the caller.
    bytes_.resize(size_);
    size_ = 0;
    return std::exchange(bytes_, std::string());
}

// Doubling keeps repeated small writes cheap; the second operand covers an empty buffer and a
// write larger than the doubled size.
void ByteWriter::grow(std::size_t count) { bytes_.resize(std::max(2 * bytes_.size(), size_ + count)); }

}  // namespace orchard::game::nrbf
