#pragma once
// How each kind of component field is read from a scene file and copied when
// an object is instantiated. Kinds: int, float, bool, std::string, Vec2, Vec3,
// Color, Sprite, ObjectHandle (object or template reference),
// ComponentHandle<T>, std::array<K, N> (fixed length: more entries in the file
// is an error, fewer leave the rest as constructed) and std::vector<K>
// (growable: the file sets the length). A component may add a codec for its
// own type (an enum, say) by specialising FieldCodec.

#include <array>
#include <string>
#include <vector>

#include "engine/FieldSource.h"
#include "engine/GameObject.h"
#include "engine/ObjectHandle.h"
#include "engine/ObjectRemap.h"
#include "engine/Sprite.h"

namespace orchard::engine {

/// Primary template: undefined, so an unsupported field type fails to compile.
template <class V>
struct FieldCodec;

/// Plain values copy by assignment.
template <class V>
struct ValueCodec {
    static void copy(V& target, const V& original, const ObjectRemap&) { target = original; }
};

template <>
struct FieldCodec<int> : ValueCodec<int> {
    static void read(int& target, const FieldSource& source) { target = source.readInt(); }
};
template <>
struct FieldCodec<float> : ValueCodec<float> {
    static void read(float& target, const FieldSource& source) { target = source.readFloat(); }
};
template <>
struct FieldCodec<bool> : ValueCodec<bool> {
    static void read(bool& target, const FieldSource& source) { target = source.readBool(); }
};
template <>
struct FieldCodec<std::string> : ValueCodec<std::string> {
    static void read(std::string& target, const FieldSource& source) { target = source.readString(); }
};
template <>
struct FieldCodec<Vec2> : ValueCodec<Vec2> {
    static void read(Vec2& target, const FieldSource& source) { target = source.readVec2(); }
};
template <>
struct FieldCodec<Vec3> : ValueCodec<Vec3> {
    static void read(Vec3& target, const FieldSource& source) { target = source.readVec3(); }
};
template <>
struct FieldCodec<Color> : ValueCodec<Color> {
    static void read(Color& target, const FieldSource& source) { target = source.readColor(); }
};
template <>
struct FieldCodec<Sprite> : ValueCodec<Sprite> {
    static void read(Sprite& target, const FieldSource& source) { target.name = source.readString(); }
};

template <>
struct FieldCodec<ObjectHandle> {
    static void read(ObjectHandle& target, const FieldSource& source) {
        source.readReference([&target](GameObject* object) {
            target = object != nullptr ? object->handle() : ObjectHandle{};
            return std::string{};
        });
    }
    static void copy(ObjectHandle& target, const ObjectHandle& original, const ObjectRemap& remap) {
        GameObject* object = remap.map(original.get());
        target = object != nullptr ? object->handle() : ObjectHandle{};
    }
};

template <class T>
struct FieldCodec<ComponentHandle<T>> {
    static void read(ComponentHandle<T>& target, const FieldSource& source) {
        source.readReference([&target](GameObject* object) {
            if (object == nullptr) {
                target.reset();
                return std::string{};
            }
            T* component = object->getComponent<T>();
            if (component == nullptr) return "object \"" + object->name() + "\" has no component of the field's type";
            target = ComponentHandle<T>{object->handle(), component};
            return std::string{};
        });
    }
    static void copy(ComponentHandle<T>& target, const ComponentHandle<T>& original, const ObjectRemap& remap) {
        T* component = original.get();
        if (component == nullptr) {
            target.reset();
            return;
        }
        auto* mapped = static_cast<T*>(remap.map(static_cast<Component*>(component)));
        target = ComponentHandle<T>{mapped->gameObject().handle(), mapped};
    }
};

template <class K, std::size_t N>
struct FieldCodec<std::array<K, N>> {
    static void read(std::array<K, N>& target, const FieldSource& source) {
        source.forEachEntry(
            N, [&target](std::size_t index, const FieldSource& entry) { FieldCodec<K>::read(target[index], entry); });
    }
    static void copy(std::array<K, N>& target, const std::array<K, N>& original, const ObjectRemap& remap) {
        for (std::size_t i = 0; i < N; ++i) FieldCodec<K>::copy(target[i], original[i], remap);
    }
};

template <class K>
struct FieldCodec<std::vector<K>> {
    static void read(std::vector<K>& target, const FieldSource& source) {
        // Entries are filled in place after the resize, so deferred references
        // bind to their final addresses.
        std::size_t count = 0;
        source.forEachEntry(static_cast<std::size_t>(-1), [&count](std::size_t, const FieldSource&) { ++count; });
        target.assign(count, K{});
        source.forEachEntry(count, [&target](std::size_t index, const FieldSource& entry) {
            FieldCodec<K>::read(target[index], entry);
        });
    }
    static void copy(std::vector<K>& target, const std::vector<K>& original, const ObjectRemap& remap) {
        target.assign(original.size(), K{});
        for (std::size_t i = 0; i < original.size(); ++i) FieldCodec<K>::copy(target[i], original[i], remap);
    }
};

}  // namespace orchard::engine
