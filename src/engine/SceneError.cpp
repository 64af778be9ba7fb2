/*
 * Builds the one-line message of a scene loading failure and keeps its parts for separate access.
 */
#include "engine/SceneError.h"

namespace orchard::engine {
namespace {

std::string describe(const std::string& file, const std::string& objectPath, const std::string& component,
                     const std::string& field, const std::string& problem) {
    std::string where;
    // Empty parts are skipped and no comma is left behind: with only a component known, the result
    // reads a.json: component "Fruit": problem.
    const auto add = [&where](const char* kind, const std::string& name) {
        if (name.empty()) return;
        if (!where.empty()) where += ", ";
        where += std::string(kind) + " \"" + name + "\"";
    };
    add("object", objectPath);
    add("component", component);
    add("field", field);
    return file + ": " + (where.empty() ? "" : where + ": ") + problem;
}

}  // namespace

// The base is initialised first, so describe reads the strings before the members move them away.
SceneError::SceneError(std::string file, std::string objectPath, std::string component, std::string field,
                       const std::string& problem)
    : std::runtime_error(describe(file, objectPath, component, field, problem)),
      file_(std::move(file)),
      objectPath_(std::move(objectPath)),
      component_(std::move(component)),
      field_(std::move(field)) {}

}  // namespace orchard::engine
