#pragma once
// Errors of the level list file reader.

#include <stdexcept>
#include <string>

namespace orchard::game::nrbf {

/// The bytes are not a well-formed serialization stream: damaged, cut short, or
/// using something the stream format does not allow. The message names what and where.
class NrbfError : public std::runtime_error {
public:
    explicit NrbfError(const std::string& message) : std::runtime_error(message) {}
};

/// The stream is well formed but its root object is not a list of level records
/// (wrong members, wrong member types, missing records).
class LevelListTypeError : public NrbfError {
public:
    explicit LevelListTypeError(const std::string& message) : NrbfError(message) {}
};

}  // namespace orchard::game::nrbf
