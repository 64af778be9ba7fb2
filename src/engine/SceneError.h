#pragma once
// A scene file that cannot be loaded. The message names the file, the object
// path, the component and the field, as far as they are known:
//   assets/scenes/play.json: object "Board/fruit", component "Fruit", field "type": expected an integer

#include <stdexcept>
#include <string>

namespace orchard::engine {

class SceneError : public std::runtime_error {
public:
    SceneError(std::string file, std::string objectPath, std::string component, std::string field,
               const std::string& problem);

    const std::string& file() const { return file_; }
    /// Names from the root down, joined by "/"; templates start with "template ".
    const std::string& objectPath() const { return objectPath_; }
    const std::string& component() const { return component_; }
    const std::string& field() const { return field_; }

private:
    std::string file_;
    std::string objectPath_;
    std::string component_;
    std::string field_;
};

}  // namespace orchard::engine
