#pragma once
// Little-endian writing of a serialization stream into memory.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace orchard::game::nrbf {

/// Appends stream values to a growing byte buffer. The small writes are
/// inline: a level list file is thousands of them.
class ByteWriter {
public:
    /// Makes room for `expectedSize` bytes up front, so that a stream of about
    /// that size is written without growing the buffer.
    explicit ByteWriter(std::size_t expectedSize = 0) { bytes_.resize(expectedSize); }

    void u8(std::uint8_t value) { *room(1) = static_cast<char>(value); }
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void u32(std::uint32_t value) { store32(room(4), value); }
    /// IEEE single precision, bit for bit.
    void f32(float value);
    /// Text with its 7-bit encoded length prefix. At most 2^31 - 1 bytes.
    /// @throws std::length_error for longer text.
    void lengthPrefixedString(std::string_view text);

    /// `count` bytes appended as they are, for the caller to fill at once (with
    /// store32 and plain stores): a fixed-size record written this way costs
    /// one bounds check. Valid until the next write.
    char* block(std::size_t count) { return room(count); }
    /// Stores `value` little-endian in the four bytes at `at`.
    static void store32(char* at, std::uint32_t value) {
        at[0] = static_cast<char>(value);
        at[1] = static_cast<char>(value >> 8);
        at[2] = static_cast<char>(value >> 16);
        at[3] = static_cast<char>(value >> 24);
    }

    /// A copy of everything written so far.
    std::string bytes() const { return bytes_.substr(0, size_); }
    /// Everything written, handed over; the writer is left empty.
    std::string take();

private:
    // `count` writable bytes at the end of what is written, growing the buffer when needed.
    char* room(std::size_t count) {
        if (bytes_.size() - size_ < count) grow(count);
        char* at = bytes_.data() + size_;
        size_ += count;
        return at;
    }
    void grow(std::size_t count);

    std::string bytes_;  // written bytes, then spare room
    std::size_t size_ = 0;
};

}  // namespace orchard::game::nrbf
