#include "game/cashout/NotSentNotice.h"

namespace orchard::game {

std::string notSentNotice(platform::mail::SmtpStep reached) {
    using platform::mail::SmtpStep;
    switch (reached) {
    case SmtpStep::Settings:
        return "Not sent: cash-out is not set up in this game yet";
    case SmtpStep::Connect:
        return "Not sent: the mail server cannot be reached, try again later";
    case SmtpStep::StartTls:
    case SmtpStep::Verify:
        return "Not sent: no safe connection to the mail server";
    case SmtpStep::Login:
        return "Not sent: the mail server refused the game's sign-in";
    case SmtpStep::Send:
    case SmtpStep::Done:
        break;
    }
    return "Not sent: the mail server did not take the request, try again later";
}

}  // namespace orchard::game
