#pragma once
// Bounded little-endian reading of a serialization stream held in memory.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orchard::game::nrbf {

/// Reads values from a byte buffer it does not own (the buffer must outlive it).
/// Every read is checked against the end first: reading past it throws NrbfError
/// ("cut short at byte N") and never touches memory outside the buffer.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    std::uint8_t u8();
    std::uint16_t u16();
    std::int32_t i32();
    std::uint32_t u32();
    std::uint64_t u64();
    /// `count` raw bytes.
    std::string_view bytes(std::size_t count);
    /// Text with a 7-bit encoded length prefix (1 to 5 bytes, at most 2^31 - 1).
    /// The text must fit in what is left, so its size is bounded by the input.
    std::string lengthPrefixedString();

    /// Bytes not yet read; every count read from the stream is checked against it
    /// before anything is allocated for it.
    std::size_t remaining() const { return bytes_.size() - offset_; }
    /// Position of the next byte to read, from the start of the buffer.
    std::size_t offset() const { return offset_; }
    bool atEnd() const { return offset_ == bytes_.size(); }

private:
    void require(std::size_t count) const;

    std::string_view bytes_;
    std::size_t offset_ = 0;
};

}  // namespace orchard::game::nrbf
