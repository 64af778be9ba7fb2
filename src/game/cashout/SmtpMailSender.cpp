#include "game/cashout/SmtpMailSender.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toast.h"
#include "game/ads/Ads_Script.h"
#include "game/cashout/CashOutRequest.h"
#include "game/cashout/NotSentNotice.h"
#include "game/screens/CoinBalance.h"
#include "game/screens/ScoreDigits.h"
#include "platform/Log.h"
#include "platform/mail/MailAvailability.h"
#include "platform/mail/MailWorker.h"
#include "platform/Preferences.h"
#include "platform/UrlOpener.h"

namespace orchard::game {

platform::mail::MailSettings SmtpMailSender::settings;

SmtpMailSender::SmtpMailSender() : worker_(std::make_unique<platform::mail::MailWorker>()) {}

SmtpMailSender::~SmtpMailSender() = default;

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
    if (const std::optional<platform::mail::SmtpOutcome> outcome = worker_->takeOutcome()) apply(*outcome);
    // Coins also change elsewhere while the form is open (a rewarded video pays 100).
    showBalance();
}

void SmtpMailSender::onDestroy() {
    if (const std::optional<platform::mail::SmtpOutcome> outcome = worker_->finish()) apply(*outcome);
}

void SmtpMailSender::apply(const platform::mail::SmtpOutcome& outcome) {
    if (!outcome.ok()) {
        platform::logLine("cash-out mail not sent: " + outcome.error);
        engine::ui::showToast(engine(), notSentNotice(outcome.reached));
        return;
    }
    if (platform::Preferences* stored = preferences()) {
        stored->setInt("Coins", storedCoins(*this) - pendingCoins_);
    }
    showBalance();
    engine::ui::showToast(engine(), "Sent Successfully");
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
    if (worker_->busy()) {
        engine::ui::showToast(engine(), "Sending...");
        return;
    }
    const auto text = [](const engine::ComponentHandle<engine::ui::InputField>& field) {
        const engine::ui::InputField* input = field.get();
        return input != nullptr ? input->text : std::string();
    };
    const CashOutForm form{text(email), text(coins), text(bitcoinAddress), bitcoinflag_};
    CashOutCheck check = checkCashOut(form, storedCoins(*this), settings.recipient);
    if (!check.log.empty()) platform::logLine(check.log);
    if (!check.request) {
        engine::ui::showToast(engine(), check.toast);
        return;
    }
    coin_ = check.request->coin;
    pendingCoins_ = check.request->coinsTaken;
    worker_->start(settings.smtp, std::move(check.request->mail));
    engine::ui::showToast(engine(), "Sending...");
}

void SmtpMailSender::SendEmail() {
    if (!platform::urlOpener()(contactMailto(settings.contact))) platform::logLine("cannot start the mail app");
}

void SmtpMailSender::RewardedVideo() {
    if (Ads_Script* ads = Ads_Script::current.get()) ads->ShowRewarded();
}

void SmtpMailSender::Back() { scenes().load("welcome"); }

bool SmtpMailSender::sending() const { return worker_->busy(); }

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
