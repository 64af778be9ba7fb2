/*
 * Starts the relay script with the folder and the login, and fills the table that port() searches
 * from the first line the script prints.
 */
#include "SmtpRelays.h"

#include <cstdlib>
#include <sstream>

namespace orchard::platform::test {

Relays::Relays(const std::filesystem::path& folder)
    : server_("tests/platform/mail/smtp_server.py", {folder.string(), kUser, kPassword}) {
    // "NAME=PORT" for every relay, on one line.
    std::istringstream words(server_.firstLine());
    std::string word;
    while (words >> word) {
        // "good=2525" stores 2525 under "good"; a word without "=" is skipped.
        const std::size_t equals = word.find('=');
        if (equals != std::string::npos) ports_[word.substr(0, equals)] = std::atoi(word.c_str() + equals + 1);
    }
}

int Relays::port(const std::string& name) const {
    const auto found = ports_.find(name);
    return found != ports_.end() ? found->second : 0;
}

}  // namespace orchard::platform::test
