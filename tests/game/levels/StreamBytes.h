#pragma once
// Hand-written serialization streams for tests, one record field at a time.

#include <cstdint>
#include <string>
#include <string_view>

#include "game/levels/ByteWriter.h"
#include "game/levels/NrbfFormat.h"

namespace orchard::game::testing {

class StreamBytes {
public:
    /// Starts with a stream header naming `rootId`.
    explicit StreamBytes(std::int32_t rootId = 1, std::int32_t major = 1, std::int32_t minor = 0) {
        record(nrbf::RecordType::SerializedStreamHeader).i32(rootId).i32(-1).i32(major).i32(minor);
    }

    /// Record fields without a header, to be put inside another record.
    static StreamBytes fragment() { return StreamBytes(NoHeader{}); }

    StreamBytes& record(nrbf::RecordType type) { return u8(static_cast<std::uint8_t>(type)); }
    StreamBytes& u8(std::uint8_t value) {
        out_.u8(value);
        return *this;
    }
    StreamBytes& i32(std::int32_t value) {
        out_.i32(value);
        return *this;
    }
    StreamBytes& text(std::string_view value) {
        out_.lengthPrefixedString(value);
        return *this;
    }
    StreamBytes& raw(std::string_view bytes) {
        for (const char c : bytes) {
            out_.u8(static_cast<std::uint8_t>(c));
        }
        return *this;
    }

    /// The bytes so far, without a message end.
    std::string bytes() const { return out_.bytes(); }
    /// The bytes so far followed by the message end.
    std::string end() const { return out_.bytes() + static_cast<char>(nrbf::RecordType::MessageEnd); }

private:
    struct NoHeader {};
    explicit StreamBytes(NoHeader) {}

    nrbf::ByteWriter out_;
};

}  // namespace orchard::game::testing
