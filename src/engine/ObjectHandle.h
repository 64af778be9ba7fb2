#pragma once
// Weak references to scene objects and their components. A handle reads as
// empty once its object has been destroyed (at the frame's destruction point)
// or once the engine that made it is gone; raw pointers obtained from a handle
// are meant for the current step only.

#include <cstdint>
#include <memory>
#include <vector>

namespace orchard::engine {

class GameObject;

/// The engine's table of object slots. Each slot carries a generation that is
/// raised when its object is destroyed, so old handles stop matching.
/// Owned by the World through a shared_ptr; handles only observe it.
class ObjectTable {
public:
    struct Slot {
        GameObject* object = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
};

/// A weak reference to a GameObject. Default-constructed handles are empty.
/// Copying is cheap; comparing compares identity.
class ObjectHandle {
public:
    ObjectHandle() = default;
    ObjectHandle(std::weak_ptr<const ObjectTable> table, std::uint32_t index, std::uint32_t generation)
        : table_(std::move(table)), tableSeen_(table_.lock().get()), index_(index), generation_(generation) {}

    /// The object, or nullptr once it has been destroyed.
    GameObject* get() const;
    GameObject* operator->() const { return get(); }
    /// True while the object exists.
    explicit operator bool() const { return get() != nullptr; }
    /// Forgets the object.
    void reset() { *this = ObjectHandle{}; }

    friend bool operator==(const ObjectHandle& a, const ObjectHandle& b) {
        return a.index_ == b.index_ && a.generation_ == b.generation_ && !a.table_.owner_before(b.table_) &&
               !b.table_.owner_before(a.table_);
    }

private:
    std::weak_ptr<const ObjectTable> table_;
    /// The table while `table_` has not expired: read without locking, as
    /// handles are used on the frame loop's thread only, where nothing can
    /// destroy the table between the check and the read.
    const ObjectTable* tableSeen_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

/// A weak reference to a component of type T. Components live exactly as long
/// as their object, so the handle is empty exactly when the object's handle is.
template <class T>
class ComponentHandle {
public:
    ComponentHandle() = default;
    ComponentHandle(ObjectHandle object, T* component) : object_(std::move(object)), component_(component) {}

    /// The component, or nullptr once its object has been destroyed.
    T* get() const { return object_.get() != nullptr ? component_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    /// The handle of the component's object.
    const ObjectHandle& object() const { return object_; }
    void reset() { *this = ComponentHandle{}; }

    friend bool operator==(const ComponentHandle& a, const ComponentHandle& b) {
        return a.object_ == b.object_ && a.component_ == b.component_;
    }

private:
    ObjectHandle object_;
    T* component_ = nullptr;
};

inline GameObject* ObjectHandle::get() const {
    // expired() only reads the count; lock() would change it twice a call.
    if (tableSeen_ == nullptr || table_.expired() || index_ >= tableSeen_->slots.size()) return nullptr;
    const ObjectTable::Slot& slot = tableSeen_->slots[index_];
    return slot.generation == generation_ ? slot.object : nullptr;
}

}  // namespace orchard::engine
