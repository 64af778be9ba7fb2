#pragma once
// The loader's view of one field value in a scene file, as handed to field
// codecs. Keeps the scene file format out of component headers: codecs only
// ask for typed values, and every method throws a SceneError naming the file,
// object path, component and field when the value has another type.

#include <cstddef>
#include <functional>
#include <string>

#include "engine/Math.h"

namespace orchard::engine {

class GameObject;

class FieldSource {
public:
    virtual ~FieldSource() = default;

    virtual int readInt() const = 0;
    /// Any JSON number.
    virtual float readFloat() const = 0;
    virtual bool readBool() const = 0;
    virtual std::string readString() const = 0;
    /// [x, y]
    virtual Vec2 readVec2() const = 0;
    /// [x, y, z]
    virtual Vec3 readVec3() const = 0;
    /// [r, g, b] or [r, g, b, a], each 0..1
    virtual Color readColor() const = 0;
    /// True for JSON null (an empty reference).
    virtual bool isNull() const = 0;
    /// Calls `visit` for every entry of a JSON array, in order, after checking
    /// that the array has at most `maxEntries` entries.
    virtual void forEachEntry(std::size_t maxEntries,
                              const std::function<void(std::size_t, const FieldSource&)>& visit) const = 0;
    /// Reads {"object": "path"} or {"template": "path"} (or null) and calls
    /// `bind` with the object once the whole file has been read (nullptr for
    /// null). `bind` returns an empty string on success, else the problem
    /// (for instance a missing component), which fails the load.
    virtual void readReference(std::function<std::string(GameObject*)> bind) const = 0;
    /// Fails the load with `problem` about this field.
    [[noreturn]] virtual void fail(const std::string& problem) const = 0;
};

}  // namespace orchard::engine
