/*
 * Turns a scene's JSON into sleeping objects and templates in a world, and returns the root
 * objects with the scene's settings. Loading takes two passes: the first creates objects and
 * components and fills their fields, queueing references by path; the second looks the paths up
 * and binds them, so a reference may name an object further down the file. Each field value
 * reaches its reader through a short-lived source that turns to the loader for number arrays,
 * queued references and errors. Any exception after parsing destroys the roots made so far before
 * it travels on.
 */
#include "engine/SceneLoader.h"

#include <climits>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/SceneError.h"
#include "engine/World.h"

namespace orchard::engine {
namespace {

// Keys are read in file order, so fields are filled in the order written.
using Json = nlohmann::ordered_json;

/// Where in the file a value sits, for error messages.
struct Location {
    // Parts left empty are dropped from the message, so a default Location names the file alone.
    std::string objectPath;
    std::string component;
    std::string field;
};

// Integers must be tested before numbers in general, since the JSON library counts them as both.
// Whatever passes every test is an object.
std::string typeOf(const Json& value) {
    if (value.is_number_integer()) return "an integer";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a string";
    if (value.is_boolean()) return "a boolean";
    if (value.is_null()) return "null";
    if (value.is_array()) return "an array";
    return "an object";
}

// Declared ahead because the two classes need each other: the source keeps a reference to the
// loader, and the loader creates sources. The source's methods are therefore defined after the
// loader.
class Loader;

// Refers to the loader and the JSON value without owning them, and is created as a temporary for a
// single read. Anything needed later, such as a reference's path, has to be copied out of it.
class JsonFieldSource : public FieldSource {
public:
    JsonFieldSource(Loader& loader, const Json& value, Location where)
        : loader_(loader), value_(value), where_(std::move(where)) {}

    int readInt() const override;
    float readFloat() const override;
    bool readBool() const override;
    std::string readString() const override;
    Vec2 readVec2() const override;
    Vec3 readVec3() const override;
    Color readColor() const override;
    bool isNull() const override { return value_.is_null(); }
    void forEachEntry(std::size_t maxEntries,
                      const std::function<void(std::size_t, const FieldSource&)>& visit) const override;
    void readReference(std::function<std::string(GameObject*)> bind) const override;
    [[noreturn]] void fail(const std::string& problem) const override;

private:
    Loader& loader_;
    const Json& value_;
    Location where_;
};

// Holds the state of one load. run is the entry point and is meant for a single call, since the
// lists below are filled and never emptied.
class Loader {
public:
    Loader(const std::filesystem::path& file, World& world) : file_(file), world_(world) {}

    LoadedScene run() {
        // Parsing stays outside the try block because no object exists yet that would have to be
        // undone.
        const Json root = parse();
        try {
            LoadedScene scene = build(root);
            resolveReferences();
            return scene;
        } catch (...) {
            // Only parentless objects are listed, templates included, so this relies on their
            // destruction taking the children along.
            for (GameObject* made : made_) world_.destroyImmediately(*made);
            throw;
        }
    }

    [[noreturn]] void fail(const Location& where, const std::string& problem) const {
        throw SceneError(file_.string(), where.objectPath, where.component, where.field, problem);
    }

    /// Numbers of an array with `minCount` to `maxCount` entries.
    std::vector<float> numbers(const Json& value, std::size_t minCount, std::size_t maxCount, const Location& where,
                               const std::string& expected) const {
        // On return the size lies within the two bounds, so callers index the first minCount
        // entries unchecked and test the size before reading an optional one.
        if (!value.is_array() || value.size() < minCount || value.size() > maxCount)
            fail(where, "expected " + expected + ", got " + typeOf(value));
        std::vector<float> result;
        for (const Json& entry : value) {
            if (!entry.is_number()) fail(where, "expected " + expected + ", got an entry that is " + typeOf(entry));
            result.push_back(entry.get<float>());
        }
        return result;
    }

    // bind runs only after the whole file has been built, so whatever it refers to must still
    // exist then.
    void deferReference(const Location& where, bool isTemplate, std::string path,
                        std::function<std::string(GameObject*)> bind) {
        pending_.push_back(Pending{where, isTemplate, std::move(path), std::move(bind)});
    }

private:
    struct Pending {
        Location where;
        bool isTemplate = false;
        std::string path;
        // Receives the object found and returns an empty string on success, or the problem to
        // report.
        std::function<std::string(GameObject*)> bind;
    };

    Json parse() const {
        std::ifstream in(file_);
        if (!in) fail({}, "cannot open the file");
        try {
            return Json::parse(in);
        } catch (const Json::exception& error) {
            // Not only syntax errors: a number too large for a double is an out_of_range.
            fail({}, std::string("not valid JSON: ") + error.what());
        }
    }

    // Every top-level key is optional; an empty object gives a scene without roots and with
    // default settings. Objects are created in the order the keys are written.
    LoadedScene build(const Json& root) {
        if (!root.is_object()) fail({}, "expected a JSON object at the top, got " + typeOf(root));
        LoadedScene scene;
        for (const auto& [key, value] : root.items()) {
            if (key == "objects") {
                for (const Json& spec : listOf(value, {}, "objects"))
                    scene.roots.push_back(&buildObject(spec, nullptr, "", false));
            } else if (key == "templates") {
                for (const Json& spec : listOf(value, {}, "templates"))
                    templateRoots_.push_back(&buildObject(spec, nullptr, "", true));
            } else if (key == "physics") {
                readPhysics(value, scene.settings);
            } else if (key == "camera") {
                readCamera(value, scene.settings);
            } else {
                fail({}, "unknown key \"" + key + "\" (expected objects, templates, physics or camera)");
            }
        }
        // Copied once all keys are read, because lookup still needs the roots after the scene has
        // been returned.
        roots_ = scene.roots;
        return scene;
    }

    // Gives back the same value, not a copy, which lets buildObject keep its address while it goes
    // on through the other keys.
    const Json& listOf(const Json& value, const Location& where, const std::string& what) const {
        if (!value.is_array()) fail(where, "\"" + what + "\" must be an array, got " + typeOf(value));
        return value;
    }

    void readPhysics(const Json& value, SceneSettings& settings) const {
        const Location where{"", "", "physics"};
        if (!value.is_object()) fail(where, "expected an object, got " + typeOf(value));
        for (const auto& [key, entry] : value.items()) {
            if (key != "gravity") fail(where, "unknown key \"" + key + "\" (expected gravity)");
            const std::vector<float> g = numbers(entry, 2, 2, where, "[x, y]");
            settings.gravity = Vec2{g[0], g[1]};
        }
    }

    void readCamera(const Json& value, SceneSettings& settings) const {
        const Location where{"", "", "camera"};
        if (!value.is_object()) fail(where, "expected an object, got " + typeOf(value));
        for (const auto& [key, entry] : value.items()) {
            if (key == "position") {
                const std::vector<float> p = numbers(entry, 2, 2, where, "[x, y]");
                settings.cameraPosition = Vec2{p[0], p[1]};
            } else if (key == "orthographicSize") {
                // The type is tested first, as converting a string would throw the JSON library's
                // own exception instead of a SceneError. The limit applies to the float, so 1e-60,
                // which rounds to zero, is refused as well.
                if (!entry.is_number() || entry.get<float>() <= 0.0f)
                    fail(where, "orthographicSize must be a positive number");
                settings.cameraOrthographicSize = entry.get<float>();
            } else {
                fail(where, "unknown key \"" + key + "\" (expected position or orthographicSize)");
            }
        }
    }

    // Builds an object and, by recursion, everything below it. The path grows on the way down and
    // serves messages only: a template root "Fruit" becomes "template Fruit" and its child "Leaf"
    // becomes "template Fruit/Leaf". Until the name has been checked, errors carry the parent's
    // path.
    GameObject& buildObject(const Json& spec, GameObject* parent, const std::string& parentPath, bool isTemplate) {
        const std::string prefix = isTemplate && parentPath.empty() ? "template " : "";
        if (!spec.is_object()) fail({parentPath, "", ""}, "expected an object description, got " + typeOf(spec));
        const auto name = spec.find("name");
        if (name == spec.end() || !name->is_string() || name->get<std::string>().empty())
            fail({parentPath, "", ""}, "an object needs a non-empty string \"name\"");
        const std::string path =
            parentPath.empty() ? prefix + name->get<std::string>() : parentPath + "/" + name->get<std::string>();

        GameObject& object = isTemplate ? world_.createTemplate(name->get<std::string>(), parent)
                                        : world_.createSleepingObject(name->get<std::string>(), parent);
        // Recorded straight away, before any key that may fail is read, so run can undo a
        // half-built object.
        if (parent == nullptr) made_.push_back(&object);

        LocalTransform local;
        const Json* components = nullptr;
        const Json* children = nullptr;
        for (const auto& [key, value] : spec.items()) {
            const Location where{path, "", ""};
            if (key == "name") continue;
            if (key == "active") {
                if (!value.is_boolean()) fail(where, "\"active\" must be a boolean, got " + typeOf(value));
                object.setActive(value.get<bool>());
            } else if (key == "position") {
                const std::vector<float> p = numbers(value, 2, 3, where, "a position [x, y] or [x, y, z]");
                // Two entries put the object at z 0: [1, 2] becomes (1, 2, 0).
                local.position = Vec3{p[0], p[1], p.size() > 2 ? p[2] : 0.0f};
            } else if (key == "rotation") {
                if (!value.is_number()) fail(where, "\"rotation\" must be a number (degrees), got " + typeOf(value));
                local.rotation = value.get<float>();
            } else if (key == "scale") {
                const std::vector<float> s = numbers(value, 2, 3, where, "a scale [x, y] or [x, y, z]");
                // A missing z becomes 1, the neutral factor: [2, 3] becomes (2, 3, 1).
                local.scale = Vec3{s[0], s[1], s.size() > 2 ? s[2] : 1.0f};
            } else if (key == "components") {
                components = &listOf(value, where, "components");
            } else if (key == "children") {
                children = &listOf(value, where, "children");
            } else {
                fail(where, "unknown key \"" + key +
                                "\" (expected name, active, position, rotation, scale, components or children)");
            }
        }
        // Components before children, whatever the key order: the engine steps
        // components in creation order, which is then the file's reading order.
        if (components != nullptr)
            for (const Json& component : *components) addComponent(object, component, path);
        if (children != nullptr)
            for (const Json& child : *children) buildObject(child, &object, path, isTemplate);
        // Set in one call after components and children exist, with defaults for keys not given.
        // Field readers run earlier, so they cannot rely on this placement.
        object.setLocal(local);
        return object;
    }

    // The type is looked up before the other keys are walked, so it may stand anywhere in the
    // description. An unknown type is still named in the error.
    void addComponent(GameObject& object, const Json& spec, const std::string& path) {
        if (!spec.is_object()) fail({path, "", ""}, "expected a component description, got " + typeOf(spec));
        const auto typeName = spec.find("type");
        if (typeName == spec.end() || !typeName->is_string())
            fail({path, "", ""}, "a component needs a string \"type\"");
        const std::string name = typeName->get<std::string>();
        const ComponentType* type = world_.registry().find(name);
        if (type == nullptr) fail({path, name, ""}, "unknown component type");

        // Attached before its fields are read, so the readers work on a component that already
        // belongs to its object.
        Component& component = object.attach(type->create());
        for (const auto& [key, value] : spec.items()) {
            const Location where{path, name, ""};
            if (key == "type") continue;
            if (key == "enabled") {
                if (!value.is_boolean()) fail(where, "\"enabled\" must be a boolean, got " + typeOf(value));
                component.setEnabled(value.get<bool>());
            } else if (key == "fields") {
                if (!value.is_object()) fail(where, "\"fields\" must be an object, got " + typeOf(value));
                for (const auto& [fieldName, fieldValue] : value.items()) {
                    const FieldDescriptor* field = type->findField(fieldName);
                    if (field == nullptr) fail({path, name, fieldName}, "unknown field");
                    // The source lasts only for this call; a reader must not keep it.
                    field->read(component, JsonFieldSource(*this, fieldValue, {path, name, fieldName}));
                }
            } else {
                fail(where, "unknown key \"" + key + "\" (expected type, enabled or fields)");
            }
        }
    }

    // Follows a path one name at a time, from the roots through the children. For "Board/fruit",
    // start 0 and end 5 give "Board"; start 6 and end 11 give "fruit"; start 12 is past the size
    // of 11 and ends the walk. The result is never null, since a name without a match fails.
    GameObject* lookup(const Pending& reference) const {
        const std::vector<GameObject*>& roots = reference.isTemplate ? templateRoots_ : roots_;
        const std::string kind = reference.isTemplate ? "template" : "object";
        std::vector<GameObject*> candidates = roots;
        std::size_t start = 0;
        GameObject* found = nullptr;
        // With <= an empty path, or one ending in a slash, gets a pass with an empty name. Objects
        // in the file cannot have one, so such paths are reported instead of being accepted.
        while (start <= reference.path.size()) {
            const std::size_t end = std::min(reference.path.find('/', start), reference.path.size());
            const std::string segment = reference.path.substr(start, end - start);
            found = nullptr;
            for (GameObject* candidate : candidates) {
                if (candidate->name() != segment) continue;
                // Siblings may share a name as long as no reference passes through it; the scan
                // goes on after a match to find a second one.
                if (found != nullptr)
                    fail(reference.where, kind + " reference \"" + reference.path +
                                              "\" is ambiguous: more than one \"" + segment + "\"");
                found = candidate;
            }
            if (found == nullptr)
                fail(reference.where, kind + " reference \"" + reference.path + "\" names nothing in this file");
            candidates = found->children();
            start = end + 1;
        }
        return found;
    }

    // Binds in the order the references were read and stops at the first problem, which is
    // reported at the field that held the reference.
    void resolveReferences() {
        for (const Pending& reference : pending_) {
            const std::string problem = reference.bind(lookup(reference));
            if (!problem.empty()) fail(reference.where, problem);
        }
    }

    std::filesystem::path file_;
    World& world_;
    // Parentless objects and templates in order of creation, kept for the undo in run.
    std::vector<GameObject*> made_;
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> templateRoots_;
    std::vector<Pending> pending_;
};

// A number written as 1.0 is refused, because the JSON library stores it as floating point.
int JsonFieldSource::readInt() const {
    if (!value_.is_number_integer()) fail("expected an integer, got " + typeOf(value_));
    // Large unsigned values are compared as unsigned: 18446744073709551615 read as a signed 64-bit
    // number would turn into -1 and pass the check.
    if (value_.is_number_unsigned() ? value_.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)
                                    : (value_.get<std::int64_t>() < INT_MIN || value_.get<std::int64_t>() > INT_MAX))
        fail("integer out of the 32-bit range");
    return static_cast<int>(value_.get<std::int64_t>());
}

float JsonFieldSource::readFloat() const {
    if (!value_.is_number()) fail("expected a number, got " + typeOf(value_));
    return value_.get<float>();
}

bool JsonFieldSource::readBool() const {
    if (!value_.is_boolean()) fail("expected a boolean, got " + typeOf(value_));
    return value_.get<bool>();
}

std::string JsonFieldSource::readString() const {
    if (!value_.is_string()) fail("expected a string, got " + typeOf(value_));
    return value_.get<std::string>();
}

Vec2 JsonFieldSource::readVec2() const {
    const std::vector<float> v = loader_.numbers(value_, 2, 2, where_, "[x, y]");
    return {v[0], v[1]};
}

Vec3 JsonFieldSource::readVec3() const {
    const std::vector<float> v = loader_.numbers(value_, 3, 3, where_, "[x, y, z]");
    return {v[0], v[1], v[2]};
}

// Three parts give an opaque colour: [1, 0.5, 0] gets opacity 1. The range check covers a given
// opacity too.
Color JsonFieldSource::readColor() const {
    const std::vector<float> v = loader_.numbers(value_, 3, 4, where_, "a colour [r, g, b] or [r, g, b, a]");
    for (const float part : v)
        if (part < 0.0f || part > 1.0f) fail("colour parts must lie between 0 and 1");
    return {v[0], v[1], v[2], v.size() > 3 ? v[3] : 1.0f};
}

void JsonFieldSource::forEachEntry(std::size_t maxEntries,
                                   const std::function<void(std::size_t, const FieldSource&)>& visit) const {
    if (!value_.is_array()) fail("expected an array, got " + typeOf(value_));
    // Checked before the first visit, so an array that is too long is refused without handing over
    // any entry.
    if (value_.size() > maxEntries)
        fail("has " + std::to_string(value_.size()) + " entries, at most " + std::to_string(maxEntries) + " allowed");
    for (std::size_t i = 0; i < value_.size(); ++i) {
        Location entryWhere = where_;
        // Adds the index to the field name, so an error in the third entry of "slots" is reported
        // at "slots[2]"; nested arrays add one index per level.
        entryWhere.field += "[" + std::to_string(i) + "]";
        visit(i, JsonFieldSource(loader_, value_[i], std::move(entryWhere)));
    }
}

// Null needs no lookup and is bound at once; a path waits until all objects exist. In both cases a
// non-empty answer from bind becomes an error at this field.
void JsonFieldSource::readReference(std::function<std::string(GameObject*)> bind) const {
    if (value_.is_null()) {
        const std::string problem = bind(nullptr);
        if (!problem.empty()) fail(problem);
        return;
    }
    // The order of the tests matters: the first entry may be looked at only once the value is
    // known to be an object with exactly one entry.
    if (!value_.is_object() || value_.size() != 1 || !value_.begin()->is_string() ||
        (value_.begin().key() != "object" && value_.begin().key() != "template"))
        fail("expected a reference {\"object\": \"path\"} or {\"template\": \"path\"} or null, got " + typeOf(value_));
    loader_.deferReference(where_, value_.begin().key() == "template", value_.begin()->get<std::string>(),
                           std::move(bind));
}

void JsonFieldSource::fail(const std::string& problem) const { loader_.fail(where_, problem); }

}  // namespace

// The loader lives only for this call, so on a normal return every queued reference has been
// bound.
LoadedScene loadSceneFile(const std::filesystem::path& file, World& world) { return Loader(file, world).run(); }

}  // namespace orchard::engine
