#include "platform/mail/PasswordGuard.h"

#if defined(__linux__)
#include <sys/prctl.h>
#include <sys/resource.h>
#endif

namespace orchard::platform::mail {

void guardLoadedPassword(const MailSettings& settings) {
    if (settings.smtp.password.empty()) return;
#if defined(__linux__)
    // Not dumpable also keeps other processes of the user from reading our
    // memory through /proc or ptrace; the limit covers a kernel that dumps anyway.
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
#endif
}

}  // namespace orchard::platform::mail
