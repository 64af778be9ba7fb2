/*
 * Owns the scene objects and templates and takes their components from creation to removal.
 * Objects live in numbered slots, mirrored by a table that handles look through, and flat pointer
 * lists let the frame passes go straight to the components they need. A new object is held until
 * wake() releases it; its components then awake, wait in the start queue and join the frame passes
 * once started. destroy() only marks or schedules, and applyRemovals does the work later, so lists
 * being walked do not lose entries. Copies are built asleep, structure first and field values
 * second.
 */
#include "engine/World.h"

#include <algorithm>
#include <stdexcept>
#include <typeindex>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/ObjectRemap.h"
#include "engine/Renderer.h"
#include "engine/StepGuard.h"

namespace orchard::engine {

World::World(Engine& engine, const ComponentRegistry& registry)
    : engine_(engine), registry_(registry), table_(std::make_shared<ObjectTable>()) {}

// No onDestroy is called from here; clearAll must run first where components need it.
World::~World() = default;

GameObject& World::makeObject(std::string name, bool isTemplate) {
    std::uint32_t slot = 0;
    if (!table_->freeSlots.empty()) {
        slot = table_->freeSlots.back();
        table_->freeSlots.pop_back();
    } else {
        // slots_ and the table grow together, so one index serves both: slots_ owns the object,
        // and the table holds the pointer that handles look up.
        slot = static_cast<std::uint32_t>(table_->slots.size());
        table_->slots.emplace_back();
        slots_.emplace_back();
    }
    // The generation tells apart successive users of one slot. destroyNow raises it, so a handle
    // made with generation 4 does not match the next object there, made with 5.
    ObjectHandle handle(table_, slot, table_->slots[slot].generation);
    slots_[slot].reset(new GameObject(*this, std::move(name), std::move(handle), slot, isTemplate));
    GameObject& object = *slots_[slot];
    table_->slots[slot].object = &object;
    if (!isTemplate) objects_.push_back(&object);
    return object;
}

GameObject& World::createObject(std::string name, GameObject* parent) {
    GameObject& object = createSleepingObject(std::move(name), parent);
    wake(object);
    return object;
}

// The parent check comes before makeObject so that a refused call leaves no object behind. held_
// then keeps attachComponent from waking components until wake() is called.
GameObject& World::createSleepingObject(std::string name, GameObject* parent) {
    if (parent != nullptr && parent->isTemplate())
        throw std::logic_error("object \"" + name + "\" cannot be made under a template");
    GameObject& object = makeObject(std::move(name), false);
    object.held_ = true;
    object.setParent(parent, false);
    return object;
}

GameObject& World::createTemplate(std::string name, GameObject* parent) {
    if (parent != nullptr && !parent->isTemplate())
        throw std::logic_error("template \"" + name + "\" cannot be made under a scene object");
    GameObject& object = makeObject(std::move(name), true);
    if (parent != nullptr)
        object.setParent(parent, false);
    else
        templates_.push_back(&object);
    return object;
}

Component& World::attachComponent(GameObject& object, std::unique_ptr<Component> component) {
    Component& attached = *component;
    attached.object_ = &object;
    attached.type_ = registry_.find(std::type_index(typeid(attached)));
    object.components_.push_back(std::move(component));
    object.knownComponents_.clear();
    if (object.isTemplate()) return attached;
    components_.push_back(&attached);
    // Without a registered type there is no record of which steps the component has, so it goes on
    // both lists. Components of templates have returned above and get no steps.
    if (attached.type_ == nullptr || attached.type_->hasUpdate) updaters_.push_back(&attached);
    if (attached.type_ == nullptr || attached.type_->hasDraw) drawers_.push_back(&attached);
    if (auto* renderer = dynamic_cast<Renderer*>(&attached)) renderers_.push_back(renderer);
    if (!object.held_ && object.activeInHierarchy()) wakeComponent(attached);
    return attached;
}

// --- Waking and starting ---

void World::wake(GameObject& object) {
    release(object);
    wakeActive(object);
}

void World::release(GameObject& object) {
    object.held_ = false;
    for (GameObject* child : object.children_) release(*child);
}

void World::wakeActive(GameObject& object) {
    if (!object.activeInHierarchy()) return;
    // Indexes, not iterators: a creation step may add components or children.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (!component.awoken_) wakeComponent(component);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) wakeActive(*object.children_[i]);
}

void World::wakeComponent(Component& component) {
    // Marked and queued before awake() runs: a nested wake from inside that step then skips this
    // component, and components it adds queue up behind it.
    component.awoken_ = true;
    if (!component.queuedForStart_) {
        component.queuedForStart_ = true;
        startQueue_.push_back(&component);
    }
    runGuarded(component, "awake", [&component] { component.awake(); });
}

void World::runStartSteps() {
    // Start steps may make objects whose components are due as well; go on
    // until a pass starts nothing new.
    bool startedAny = true;
    // Say the queue holds A and a disabled B. Pass one starts A, which makes C, leaving B and C;
    // pass two starts C; pass three starts nothing and ends the loop with B still queued. Waiting
    // for an empty queue alone would loop forever on B.
    while (startedAny && !startQueue_.empty()) {
        startedAny = false;
        std::vector<Component*> due;
        due.swap(startQueue_);
        std::vector<Component*> waiting;
        for (Component* component : due) {
            GameObject& object = component->gameObject();
            if (component->started_ || object.destroyed_) continue;
            if (!component->enabled_ || object.destroyRequested_ || !object.activeInHierarchy()) {
                waiting.push_back(component);
                continue;
            }
            component->started_ = true;
            component->queuedForStart_ = false;
            runGuarded(*component, "start", [component] { component->start(); });
            startedAny = true;
        }
        // Components still waiting go back in front of those queued during this pass, which keeps
        // the older ones first.
        startQueue_.insert(startQueue_.begin(), waiting.begin(), waiting.end());
    }
}

namespace {

// Asked anew before each call, so a component disabled or marked for destruction by an earlier
// step in the same pass is skipped.
bool runsSteps(const Component& component) {
    const GameObject& object = component.gameObject();
    return component.started() && component.enabled() && !object.destroyRequested() && object.activeInHierarchy();
}

}  // namespace

void World::runFrameSteps() {
    // The count is taken beforehand and entries are read by index because a step may append to
    // updaters_, which can reallocate it.
    const std::size_t count = updaters_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* component = updaters_[i]; runsSteps(*component))
            runGuarded(*component, "update", [component] { component->update(); });
}

void World::runDrawPass(DrawContext& context) {
    const std::size_t count = drawers_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* component = drawers_[i]; runsSteps(*component))
            runGuarded(*component, "onDraw", [component, &context] { component->onDraw(context); });
}

void World::notifySceneLoaded() {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* component = components_[i]; component->awoken_ && !component->gameObject().destroyRequested_)
            runGuarded(*component, "onSceneLoaded", [component] { component->onSceneLoaded(); });
}

// --- Copies ---

namespace {

/// Checked before copying anything, so a failed copy leaves no half-made tree.
void requireCopyable(const GameObject& original) {
    for (const auto& component : original.components())
        if (component->type() == nullptr)
            throw std::logic_error("object \"" + original.name() +
                                   "\" has a component of an unregistered type, which cannot be copied");
    for (const GameObject* child : original.children()) requireCopyable(*child);
}

}  // namespace

GameObject& World::copyTree(const GameObject& original, ObjectRemap& remap) {
    GameObject& copy = makeObject(original.name_, false);
    // Held, so that attaching the components below does not wake them before copyFields has filled
    // their fields.
    copy.held_ = true;
    copy.activeSelf_ = original.activeSelf_;
    copy.refreshChainActive();
    copy.setLocal(original.local_);
    remap.add(original, copy);
    for (const auto& component : original.components_) {
        std::unique_ptr<Component> made = component->type()->create();
        made->enabled_ = component->enabled_;
        attachComponent(copy, std::move(made));
    }
    for (const GameObject* child : original.children_) {
        GameObject& childCopy = copyTree(*child, remap);
        childCopy.parent_ = &copy;
        copy.children_.push_back(&childCopy);
        childCopy.placementChanged();
        childCopy.refreshChainActive();
    }
    return copy;
}

// Runs only after copyTree has built the whole copy, because a field may refer to an object later
// in the tree and remap must already know it. Originals and copies are paired by index, which
// works because copyTree adds components and children in the original's order.
void World::copyFields(const GameObject& original, GameObject& copy, const ObjectRemap& remap) {
    for (std::size_t i = 0; i < original.components_.size(); ++i) {
        const Component& from = *original.components_[i];
        for (const FieldDescriptor& field : from.type()->fields) field.copy(from, *copy.components_[i], remap);
    }
    for (std::size_t i = 0; i < original.children_.size(); ++i)
        copyFields(*original.children_[i], *copy.children_[i], remap);
}

GameObject& World::instantiate(const GameObject& original) {
    return instantiate(original, original.worldPosition(), original.worldRotation());
}

GameObject& World::instantiate(const GameObject& original, Vec3 position, float rotation) {
    requireCopyable(original);
    ObjectRemap remap;
    GameObject& copy = copyTree(original, remap);
    copyFields(original, copy, remap);
    copy.setLocalPosition(position);
    copy.setLocalRotation(rotation);
    wake(copy);
    return copy;
}

GameObject& World::instantiate(const GameObject& original, GameObject& parent, bool keepWorldPlacement) {
    requireCopyable(original);
    ObjectRemap remap;
    GameObject& copy = copyTree(original, remap);
    copyFields(original, copy, remap);
    if (keepWorldPlacement) {
        // Still without a parent, the copy first takes the world values as its local ones, and
        // setParent then converts them. World x 12 under an unturned, unscaled parent at x 5
        // becomes local x 7.
        copy.setLocal(LocalTransform{original.worldPosition(), original.worldRotation(), original.worldScale()});
    }
    copy.setParent(&parent, keepWorldPlacement);
    wake(copy);
    return copy;
}

GameObject& World::instantiate(const GameObject& original, Vec3 position, float rotation, GameObject& parent) {
    requireCopyable(original);
    ObjectRemap remap;
    GameObject& copy = copyTree(original, remap);
    copyFields(original, copy, remap);
    // The parent is set first because the world setters depend on it; values set earlier would be
    // taken as local ones under the new parent.
    copy.setParent(&parent, false);
    copy.setWorldRotation(rotation);
    copy.setWorldPosition(position);
    wake(copy);
    return copy;
}

// --- Finding ---

GameObject* World::find(std::string_view name) const {
    for (GameObject* object : objects_)
        if (object->name_ == name && object->activeInHierarchy()) return object;
    return nullptr;
}

GameObject* World::findTemplate(std::string_view name) const {
    for (GameObject* object : templates_)
        if (object->name_ == name) return object;
    return nullptr;
}

// --- Destruction ---

void World::destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds <= 0.0f) {
        markForDestruction(object);
        return;
    }
    // A handle is kept instead of a pointer because the object may be gone by the due time.
    timedRemovals_.push_back(
        TimedRemoval{object.handle(), engine_.time().preciseTime() + static_cast<double>(delaySeconds)});
}

void World::markForDestruction(GameObject& object) {
    // A tree already marked is not queued again. If a child was marked before its parent, both are
    // queued, and destroyNow skips the second visit.
    if (object.destroyRequested_ || object.destroyed_) return;
    pendingDestruction_.push_back(&object);
    const auto mark = [](auto& self, GameObject& o) -> void {
        o.destroyRequested_ = true;
        for (GameObject* child : o.children_) self(self, *child);
    };
    mark(mark, object);
}

void World::applyRemovals(double now) {
    std::vector<ObjectHandle> due;
    std::erase_if(timedRemovals_, [&](const TimedRemoval& removal) {
        if (!Time::isDue(removal.due, now)) return false;
        due.push_back(removal.object);
        return true;
    });
    for (const ObjectHandle& handle : due)
        if (GameObject* object = handle.get()) markForDestruction(*object);
    // onDestroy may destroy further objects; those go in the same pass.
    while (!pendingDestruction_.empty()) {
        std::vector<GameObject*> roots;
        // Swapped out because onDestroy may add to pendingDestruction_ while these roots are being
        // worked through.
        roots.swap(pendingDestruction_);
        destroyNow(roots);
    }
}

void World::destroyImmediately(GameObject& object) { destroyNow({&object}); }

void World::clearScene() {
    std::vector<GameObject*> roots;
    // Only roots are gathered, as destroyNow takes their children along; a child's own survives_
    // does not save it when its root goes.
    for (GameObject* object : objects_)
        if (object->parent_ == nullptr && !object->survives_) roots.push_back(object);
    roots.insert(roots.end(), templates_.begin(), templates_.end());
    destroyNow(roots);
}

void World::clearAll() {
    std::vector<GameObject*> roots;
    for (GameObject* object : objects_)
        if (object->parent_ == nullptr) roots.push_back(object);
    roots.insert(roots.end(), templates_.begin(), templates_.end());
    destroyNow(roots);
    timedRemovals_.clear();
}

// Works in stages over the full list of doomed objects. The onDestroy steps run while all of them
// are still in memory and in the table; the lists are cleaned next, since their tests read
// destroyed_ through the objects; then the slots are retired, and memory is freed last.
void World::destroyNow(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> doomed;
    const auto collect = [&doomed](auto& self, GameObject& object) -> void {
        if (object.destroyed_) return;
        object.destroyed_ = true;
        doomed.push_back(&object);
        for (GameObject* child : object.children_) self(self, *child);
    };
    for (GameObject* root : roots) collect(collect, *root);
    if (doomed.empty()) return;

    for (GameObject* object : doomed) {
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component& component = *object->components_[i];
            engine_.routines().cancel(component);
            // onDestroy pairs with awake, so a component that was not woken gets none. Its
            // routines are cancelled beforehand in either case.
            if (component.awoken_) runGuarded(component, "onDestroy", [&component] { component.onDestroy(); });
        }
    }
    for (GameObject* object : doomed) {
        GameObject* parent = object->parent_;
        if (parent != nullptr && !parent->destroyed_) std::erase(parent->children_, object);
    }

    const auto objectGone = [](const GameObject* object) { return object->destroyed_; };
    const auto componentGone = [](const Component* component) { return component->gameObject().destroyed_; };
    std::erase_if(objects_, objectGone);
    std::erase_if(templates_, objectGone);
    // Matters when clearScene or destroyImmediately takes an object that was already queued; its
    // pointer would otherwise be left dangling.
    std::erase_if(pendingDestruction_, objectGone);
    std::erase_if(components_, componentGone);
    std::erase_if(updaters_, componentGone);
    std::erase_if(drawers_, componentGone);
    std::erase_if(startQueue_, componentGone);
    std::erase_if(renderers_, componentGone);

    for (GameObject* object : doomed) {
        const std::uint32_t slot = object->slot_;
        ObjectTable::Slot& entry = table_->slots[slot];
        entry.object = nullptr;
        ++entry.generation;
        table_->freeSlots.push_back(slot);
    }
    // A separate loop, so that all the table entries are empty before the first destructor runs.
    for (GameObject* object : doomed) slots_[object->slot_].reset();
}

}  // namespace orchard::engine
