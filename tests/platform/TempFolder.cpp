/*
 * Gives tests a folder of their own and plain reads and writes of whole files.
 */
#include "TempFolder.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace orchard::platform::test {

TempFolder::TempFolder() {
    // mkdtemp overwrites the X's in place with the name it made, so it needs a writable string,
    // and path_ is taken from it afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "orchard-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

std::vector<std::string> TempFolder::entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::filesystem::path& file, std::string_view content) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

// With the suffix of 11 a name has 261 characters, over the usual Linux limit of 255, while 250
// still fits.
std::string nameWithNoRoomForATemporaryFile() { return std::string(250, 'n'); }

}  // namespace orchard::platform::test
