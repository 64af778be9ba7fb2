#include "SmtpRelays.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace orchard::platform::test {

Relays::Relays(const std::filesystem::path& folder) {
    const char* root = std::getenv("ORCHARD_SOURCE_DIR");
    const std::string script = std::string(root != nullptr ? root : ".") + "/tests/platform/mail/smtp_server.py";
    int toChild[2];
    int fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        dup2(toChild[0], STDIN_FILENO);
        dup2(fromChild[1], STDOUT_FILENO);
        close(toChild[1]);
        close(fromChild[0]);
        execl("/usr/bin/python3", "python3", script.c_str(), folder.c_str(), kUser, kPassword,
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    input_ = toChild[1];
    FILE* output = fdopen(fromChild[0], "r");
    char line[512] = {};
    if (output != nullptr && std::fgets(line, sizeof line, output) != nullptr) {
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            const std::size_t equals = word.find('=');
            if (equals != std::string::npos) ports_[word.substr(0, equals)] = std::atoi(word.c_str() + equals + 1);
        }
    }
    if (output != nullptr) std::fclose(output);
}

Relays::~Relays() {
    if (input_ >= 0) close(input_);
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

int Relays::port(const std::string& name) const {
    const auto found = ports_.find(name);
    return found != ports_.end() ? found->second : 0;
}

}  // namespace orchard::platform::test
