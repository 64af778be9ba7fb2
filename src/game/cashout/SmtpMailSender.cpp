#include "game/cashout/SmtpMailSender.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toast.h"
#include "game/ads/AdController.h"
#include "game/cashout/CashOutRequest.h"
#include "game/cashout/NotSentNotice.h"
#include "game/cashout/PendingCashOut.h"
#include "game/screens/CoinBalance.h"
#include "game/screens/ScoreDigits.h"
#include "game/session/GameSession.h"
#include "platform/Log.h"
#include "platform/mail/MailAvailability.h"
#include "platform/mail/MailService.h"
#include "platform/Preferences.h"
#include "platform/UrlOpener.h"

namespace orchard::game {

namespace {

/// Applies a send's outcome on the frame loop, whether or not the form is still open.
void applyOutcome(engine::Engine& engine, const PendingCashOut& request, const platform::mail::SmtpOutcome& outcome) {
    platform::Preferences* stored = engine.preferences();
    const std::string id = requestIdText(request.id);
    if (outcome.ok()) {
        if (stored == nullptr || !settleAccepted(*stored, request)) {
            platform::logWarning("cash-out request " + id + " sent; its deduction could not be saved");
            engine::ui::showToast(engine, "Sent, but the balance could not be saved: it is updated at the next start");
            return;
        }
        engine::ui::showToast(engine, "Sent Successfully");
        return;
    }
    platform::logWarning("cash-out mail not sent: " + outcome.error + " (request " + id + ")");
    if (outcome.unconfirmed) {
        engine::ui::showToast(engine, "The request may not have arrived; send it again (it keeps its request ID)");
        return;
    }
    if (stored != nullptr) dropPending(*stored);
    engine::ui::showToast(engine, notSentNotice(outcome.reached));
}

}  // namespace

void settleLeftOverCashOut(engine::Engine& engine) {
    platform::Preferences* stored = engine.preferences();
    if (stored == nullptr) return;
    const std::optional<PendingCashOut> left = settleLeftOver(*stored);
    if (!left) return;
    platform::logLine("cash-out request " + requestIdText(left->id) +
                      " of an earlier run taken off: " + std::to_string(left->coins) + " coins");
    engine::ui::showToast(
        engine, "Your last cash-out request of " + std::to_string(left->coins) + " coins was taken off the balance");
}

void SmtpMailSender::describe(engine::FieldList<SmtpMailSender>& fields) {
    fields.field("email", &SmtpMailSender::email)
        .field("coins", &SmtpMailSender::coins)
        .field("bitcoinAddress", &SmtpMailSender::bitcoinAddress)
        .field("bitcoinbtn", &SmtpMailSender::bitcoinbtn)
        .field("paypalbtn", &SmtpMailSender::paypalbtn)
        .field("balance", &SmtpMailSender::balance)
        .action("selectmethod", &SmtpMailSender::selectmethod)
        .action("SendSmtpMail", &SmtpMailSender::SendSmtpMail)
        .action("SendEmail", &SmtpMailSender::SendEmail)
        .action("RewardedVideo", &SmtpMailSender::RewardedVideo)
        .action("Back", &SmtpMailSender::Back);
}

void SmtpMailSender::start() {
    showBalance();
    showMethod();
    // Told at once, so that nobody fills in the form for nothing.
    if (const std::optional<std::string> reason = platform::mail::mailUnavailable())
        engine::ui::showToast(engine(), *reason);
}

void SmtpMailSender::update() {
    // Coins also change elsewhere while the form is open (a rewarded video, a finished send).
    showBalance();
}

void SmtpMailSender::selectmethod() {
    engine::ui::Button* bitcoin = bitcoinbtn.get();
    engine::ui::Button* paypal = paypalbtn.get();
    bitcoinflag_ = !bitcoinflag_;
    if (bitcoin != nullptr) bitcoin->interactable = !bitcoinflag_;
    if (paypal != nullptr) paypal->interactable = bitcoinflag_;
    showMethod();
}

void SmtpMailSender::SendSmtpMail() {
    if (const std::optional<std::string> reason = platform::mail::mailUnavailable()) {
        platform::logLine("cash-out mail not sent: " + *reason);
        engine::ui::showToast(engine(), *reason);
        return;
    }
    platform::mail::MailService* service = engine().services().find<platform::mail::MailService>();
    platform::Preferences* stored = preferences();
    if (service == nullptr || stored == nullptr) {
        platform::logLine("cash-out mail not sent: no mail service or no stored preferences");
        engine::ui::showToast(engine(), "Requests cannot be sent from here");
        return;
    }
    if (service->busy()) {
        engine::ui::showToast(engine(), "Sending...");
        return;
    }
    const auto text = [](const engine::ComponentHandle<engine::ui::InputField>& field) {
        const engine::ui::InputField* input = field.get();
        return input != nullptr ? input->text : std::string();
    };
    const CashOutForm form{text(email), text(coins), text(bitcoinAddress), bitcoinflag_};
    CashOutCheck check = checkCashOut(form, storedCoins(*this), session(*this).mail.recipient);
    if (!check.log.empty()) platform::logLine(check.log);
    if (!check.request) {
        engine::ui::showToast(engine(), check.toast);
        return;
    }
    // An unconfirmed request is sent again as itself before any other.
    const std::optional<PendingCashOut> open = pendingCashOut(*stored);
    if (open && open->coins != check.request->coinsTaken) {
        engine::ui::showToast(engine(),
                              "First send the unconfirmed request for " + std::to_string(open->coins) + " coins again");
        return;
    }
    const PendingCashOut request{open ? open->id : newRequestId(), check.request->coinsTaken};
    if (!recordPending(*stored, request)) {
        engine::ui::showToast(engine(), "The balance cannot be saved, so nothing was sent");
        return;
    }
    tagRequest(*check.request, request.id);
    coin_ = check.request->coin;
    engine::Engine& owner = engine();
    service->send(
        session(*this).mail.smtp, std::move(check.request->mail),
        [&owner, request](const platform::mail::SmtpOutcome& outcome) { applyOutcome(owner, request, outcome); });
    engine::ui::showToast(engine(), "Sending...");
}

void SmtpMailSender::SendEmail() {
    // Settings refuse a bad address already; this also covers one set in code.
    if (const std::optional<std::string> problem = platform::mail::contactAddressProblem(session(*this).mail.contact)) {
        platform::logLine("contact link not opened: ContactAddress: " + *problem);
        engine::ui::showToast(engine(), "No contact address is set up");
        return;
    }
    if (!platform::urlOpener()(contactMailto(session(*this).mail.contact))) {
        platform::logLine("cannot start the mail app");
        engine::ui::showToast(engine(), "No mail app could be opened");
    }
}

void SmtpMailSender::RewardedVideo() {
    if (AdController* ads = session(*this).ads.controller.get()) ads->showRewarded();
}

void SmtpMailSender::Back() { scenes().load("welcome"); }

bool SmtpMailSender::sending() const {
    const platform::mail::MailService* service = engine().services().find<platform::mail::MailService>();
    return service != nullptr && service->busy();
}

void SmtpMailSender::showMethod() {
    // The chosen method's button is greyed, as it cannot be clicked.
    const auto look = [](const engine::ComponentHandle<engine::ui::Button>& button, bool chosen) {
        engine::ui::Button* target = button.get();
        auto* sprite = target != nullptr ? target->gameObject().getComponent<engine::SpriteRenderer>() : nullptr;
        if (sprite != nullptr)
            sprite->color = chosen ? engine::Color{0.55f, 0.55f, 0.55f, 1.0f} : engine::Color{1, 1, 1, 1};
    };
    look(bitcoinbtn, bitcoinflag_);
    look(paypalbtn, !bitcoinflag_);
}

void SmtpMailSender::showBalance() { showNumberText(balance, storedCoins(*this)); }

}  // namespace orchard::game
