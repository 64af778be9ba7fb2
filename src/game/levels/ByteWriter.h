#pragma once
// Little-endian writing of a serialization stream into memory.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace orchard::game::nrbf {

/// Appends stream values to a growing byte string.
class ByteWriter {
public:
    void u8(std::uint8_t value);
    void i32(std::int32_t value);
    void u32(std::uint32_t value);
    /// IEEE single precision, bit for bit.
    void f32(float value);
    /// Text with its 7-bit encoded length prefix. At most 2^31 - 1 bytes.
    void lengthPrefixedString(std::string_view text);

    /// Everything written so far.
    const std::string& bytes() const { return bytes_; }
    std::string take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

}  // namespace orchard::game::nrbf
