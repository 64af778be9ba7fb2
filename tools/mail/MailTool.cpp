/*
 * Implements the orchard-mail command: arguments are parsed into a Command, settings are loaded
 * and turned into MailSettings, and the relay is then either checked or sent one request mail. A
 * run stops at the first stage that fails, and each stage has its own exit code. For relay
 * failures, the step the SMTP client reached selects both the word printed and the code returned.
 */
#include "MailTool.h"

#include <climits>
#include <optional>

#include "game/cashout/CashOutRequest.h"
#include "game/cashout/PendingCashOut.h"
#include "platform/mail/MailSettings.h"
#include "platform/mail/PasswordGuard.h"
#include "platform/mail/SmtpClient.h"

namespace orchard::tools::mail {
namespace {

constexpr const char* kUsageText =
    "usage: orchard-mail [--settings FILE] check\n"
    "       orchard-mail [--settings FILE] send-request --email ADDRESS --coins N --account ACCOUNT [--paypal]\n";

// The parsed command line. Values stay as typed, coins included, because checkCashOut judges the
// form entries; an empty string means the option was not given.
struct Command {
    std::string name;
    std::string settingsFile;
    std::string email;
    std::string coins;
    std::string account;
    bool paypal = false;
};

// Returns nullopt for an unknown word, an option without its value, a second command word or a
// missing command. Options may stand before or after the command, and a repeated one keeps its
// last value.
std::optional<Command> parse(const std::vector<std::string>& arguments) {
    Command command;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (word == "--paypal") {
            command.paypal = true;
        } else if (word == "--settings" || word == "--email" || word == "--coins" || word == "--account") {
            if (!hasValue) return std::nullopt;
            std::string& target = word == "--settings" ? command.settingsFile
                                  : word == "--email"  ? command.email
                                  : word == "--coins"  ? command.coins
                                                       : command.account;
            // Advancing `i` here consumes the value: in "--coins 500 check", 500 is taken at index
            // 1 and the loop goes on with "check" at index 2.
            target = arguments[++i];
        } else if (command.name.empty() && (word == "check" || word == "send-request")) {
            command.name = word;
        } else {
            return std::nullopt;
        }
    }
    if (command.name.empty()) return std::nullopt;
    // An absent --account is let through here and reaches checkCashOut as an empty string.
    if (command.name == "send-request" && (command.email.empty() || command.coins.empty())) return std::nullopt;
    return command;
}

int exitCodeFor(platform::mail::SmtpStep step) {
    using platform::mail::SmtpStep;
    switch (step) {
    case SmtpStep::Settings:
        return kSettings;
    case SmtpStep::Connect:
        return kConnect;
    case SmtpStep::StartTls:
        return kStartTls;
    case SmtpStep::Verify:
        return kVerify;
    case SmtpStep::Login:
        return kLogin;
    case SmtpStep::Send:
        return kSend;
    case SmtpStep::Done:
        return kOk;
    }
    // Only a value outside the listed steps gets here; it counts as a send failure, matching
    // stepName.
    return kSend;
}

const char* stepName(platform::mail::SmtpStep step) {
    using platform::mail::SmtpStep;
    switch (step) {
    case SmtpStep::Settings:
        return "settings";
    case SmtpStep::Connect:
        return "connect";
    case SmtpStep::StartTls:
        return "STARTTLS";
    case SmtpStep::Verify:
        return "certificate";
    case SmtpStep::Login:
        return "login";
    case SmtpStep::Send:
        return "send";
    case SmtpStep::Done:
        return "done";
    }
    return "send";
}

}  // namespace

int runMailTool(const std::vector<std::string>& arguments, const platform::EnvironmentLookup& environment,
                std::ostream& out, std::ostream& err) {
    const std::optional<Command> command = parse(arguments);
    if (!command) {
        err << kUsageText;
        return kUsage;
    }
    // Also passed to Settings::load, which is thereby told whether the operator chose the file or
    // it is the default one.
    const bool named = !command->settingsFile.empty();
    const std::filesystem::path file =
        named ? std::filesystem::path(command->settingsFile) : platform::defaultSettingsFile(environment);
    platform::mail::MailSettings settings;
    try {
        // Runs before the file is loaded, so a refusal ends the run with kSettingsFile before any
        // setting is read.
        platform::mail::refuseReadablePasswordFile(file);
        const std::vector<platform::SettingKey> keys = platform::mail::mailSettingKeys();
        const platform::Settings read = platform::Settings::load(file, named, keys, environment);
        // Problems with single settings are only reported; the run goes on with what was read.
        for (const std::string& problem : read.problems()) err << "settings: " << problem << "\n";
        settings = platform::mail::mailSettingsFrom(read);
        platform::mail::guardLoadedPassword(settings);
    } catch (const platform::SettingsFileError& error) {
        err << error.what() << "\n";
        return kSettingsFile;
    }

    platform::mail::SmtpOutcome outcome;
    if (command->name == "check") {
        outcome = platform::mail::checkRelay(settings.smtp);
    } else {
        // The operator's own request: the balance checks do not apply.
        const game::CashOutEntries entries{command->email, command->coins, command->account, !command->paypal};
        // INT_MAX takes the place of a player's balance, so no amount that fits an int can exceed
        // it.
        game::CashOutCheck check = game::checkCashOut(entries, INT_MAX, settings.recipient);
        if (!check.request) {
            err << "refused: " << check.toast << "\n";
            return kFormRefused;
        }
        // The new id is put on the request before its mail is handed to sendMail.
        game::tagRequest(*check.request, game::newRequestId());
        outcome = platform::mail::sendMail(settings.smtp, check.request->mail);
    }
    // A failure at the Login step, for example, prints "login failed: " with the error and exits
    // with 14.
    if (!outcome.ok()) {
        err << stepName(outcome.reached) << " failed: " << outcome.error << "\n";
        return exitCodeFor(outcome.reached);
    }
    out << (command->name == "check" ? "relay ok: STARTTLS, certificate and login\n" : "sent\n");
    return kOk;
}

}  // namespace orchard::tools::mail
