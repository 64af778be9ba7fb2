/*
 * Replaces a file while saving its last good content to a copy beside it, the text a damaged file
 * is later restored from.
 */
#include "platform/PreviousCopy.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/AtomicFile.h"

namespace orchard::platform {

std::filesystem::path previousCopyOf(const std::filesystem::path& file) {
    std::filesystem::path copy = file;
    copy += ".previous";
    return copy;
}

void writeKeepingPrevious(const std::filesystem::path& file, std::string_view content, const ContentCheck& isGood) {
    // The copy goes first: if writing it throws, the file is still whole. After saves of A, B and
    // C the file holds C and the copy B.
    if (const std::optional<std::string> held = readWholeFile(file); held && isGood(*held))
        writeFileAtomically(previousCopyOf(file), *held);
    writeFileAtomically(file, content);
}

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace orchard::platform
