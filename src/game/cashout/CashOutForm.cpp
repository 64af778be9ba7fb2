/*
 * Takes a cash-out request from the form's fields to the mail service and on to the balance.
 * sendRequest() checks the entries, stores the request as pending, then hands over the mail with
 * two handlers: one stores that the mail's data has gone, the other passes the outcome to
 * applyOutcome(). The pending record carries the request's state between attempts and between
 * runs; settleLeftOverCashOut() deals with one left by an earlier run. Both handlers reach the
 * balance through the engine, so neither needs the form to exist.
 */
#include "game/cashout/CashOutForm.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toast.h"
#include "game/cashout/CashOutRequest.h"
#include "game/cashout/NotSentNotice.h"
#include "game/cashout/PendingCashOut.h"
#include "game/screens/FullScreenAd.h"
#include "game/screens/ScoreDigits.h"
#include "game/session/GameSession.h"
#include "platform/Log.h"
#include "platform/mail/MailAvailability.h"
#include "platform/mail/MailService.h"
#include "platform/Preferences.h"
#include "platform/UrlOpener.h"

namespace orchard::game {

namespace {

constexpr const char* kCannotSave = "The balance cannot be saved, so nothing was sent";

/// Applies a send's outcome on the frame loop, whether or not the form is still open.
void applyOutcome(engine::Engine& engine, const PendingCashOut& request, const platform::mail::SmtpOutcome& outcome) {
    // There are three ends: an accepted mail takes the coins off, an unclear one keeps the pending
    // record so that the next attempt reuses its ID, and a plain failure drops the record, after
    // which a new request gets a new ID.
    CoinBalance& balance = session(engine).coins;
    const std::string id = requestIdText(request.id);
    // The outcome shows at once, not after the rest of "Sending...".
    engine.toasts().dismiss("Sending...");
    if (outcome.ok()) {
        if (!settleAccepted(balance, request)) {
            platform::logWarning("cash-out request " + id + " sent; its deduction could not be saved");
            engine::ui::showToast(engine, "Sent, but the balance could not be saved: it is updated at the next start");
            return;
        }
        engine::ui::showToast(engine, "Sent Successfully");
        return;
    }
    platform::logWarning("cash-out mail not sent: " + outcome.error + " (request " + id + ")");
    // An earlier attempt of a resend got its data out: the relay may have that mail, whatever this one did.
    if (outcome.unconfirmed || request.dataSent) {
        engine::ui::showToast(engine, "The request may not have arrived; send it again (it keeps its request ID)");
        return;
    }
    // Reached only when neither this attempt nor an earlier one leaves the mail's arrival in
    // doubt, so the request can be given up.
    if (platform::Preferences* stored = balance.store()) dropPending(*stored);
    engine::ui::showToast(engine, outcome.heldBack ? kCannotSave : notSentNotice(outcome.reached));
}

}  // namespace

// settleLeftOver() does the settling; the code here only reports which way it went, going by the
// dataSent mark. With no request left over there is no log line and no toast.
void settleLeftOverCashOut(engine::Engine& engine) {
    const std::optional<PendingCashOut> left = settleLeftOver(session(engine).coins);
    if (!left) return;
    const std::string coins = std::to_string(left->coins);
    if (!left->dataSent) {
        platform::logLine("cash-out request " + requestIdText(left->id) +
                          " of an earlier run ended before its mail went: " + coins + " coins kept");
        engine::ui::showToast(engine,
                              "Your last cash-out request of " + coins + " coins was not sent; your coins were kept");
        return;
    }
    platform::logLine("cash-out request " + requestIdText(left->id) + " of an earlier run taken off: " + coins +
                      " coins");
    engine::ui::showToast(engine, "Your last cash-out request of " + coins + " coins was taken off the balance");
}

// The action names and the methods differ: "SendSmtpMail" sends the request, "SendEmail" only
// opens the contact link.
void CashOutForm::describe(engine::FieldList<CashOutForm>& fields) {
    fields.field("email", &CashOutForm::email)
        .field("coins", &CashOutForm::coins)
        .field("bitcoinAddress", &CashOutForm::accountAddress)
        .field("bitcoinbtn", &CashOutForm::bitcoinButton)
        .field("paypalbtn", &CashOutForm::paypalButton)
        .field("balance", &CashOutForm::balance)
        .action("selectmethod", &CashOutForm::switchMethod)
        .action("SendSmtpMail", &CashOutForm::sendRequest)
        .action("SendEmail", &CashOutForm::openContactLink)
        .action("RewardedVideo", &CashOutForm::showRewardedVideo)
        .action("Back", &CashOutForm::back);
}

void CashOutForm::start() {
    showBalance();
    showMethod();
    // Told at once, so that nobody fills in the form for nothing.
    if (const std::optional<std::string> reason = platform::mail::mailUnavailable())
        engine::ui::showToast(engine(), *reason);
}

void CashOutForm::update() {
    // Coins also change elsewhere while the form is open (a rewarded video, a finished send).
    showBalance();
}

// The flag is flipped first and both buttons then follow its new value, so one is clickable and
// the other not. A missing button is skipped without stopping the switch.
void CashOutForm::switchMethod() {
    engine::ui::Button* bitcoin = bitcoinButton.get();
    engine::ui::Button* paypal = paypalButton.get();
    bitcoinChosen_ = !bitcoinChosen_;
    if (bitcoin != nullptr) bitcoin->interactable = !bitcoinChosen_;
    if (paypal != nullptr) paypal->interactable = bitcoinChosen_;
    showMethod();
}

void CashOutForm::sendRequest() {
    if (const std::optional<std::string> reason = platform::mail::mailUnavailable()) {
        platform::logLine("cash-out mail not sent: " + *reason);
        engine::ui::showToast(engine(), *reason);
        return;
    }
    // Both are needed: the service carries the mail, and the store holds the pending record,
    // without which a request cut off by the app's end would leave no trace.
    platform::mail::MailService* service = engine().services().find<platform::mail::MailService>();
    platform::Preferences* stored = session(*this).coins.store();
    if (service == nullptr || stored == nullptr) {
        platform::logLine("cash-out mail not sent: no mail service or no stored preferences");
        engine::ui::showToast(engine(), "Requests cannot be sent from here");
        return;
    }
    // The request being sent is still stored as pending, so a second click let through here would
    // find it and send its mail again.
    if (service->busy()) {
        engine::ui::showToast(engine(), "Sending...");
        return;
    }
    const auto text = [](const engine::ComponentHandle<engine::ui::InputField>& field) {
        const engine::ui::InputField* input = field.get();
        return input != nullptr ? input->text : std::string();
    };
    const CashOutEntries entries{text(email), text(coins), text(accountAddress), bitcoinChosen_};
    CashOutCheck check = checkCashOut(entries, session(*this).coins.amount(), session(*this).mail.recipient);
    if (!check.log.empty()) platform::logLine(check.log);
    if (!check.request) {
        engine::ui::showToast(engine(), check.toast);
        return;
    }
    // An unconfirmed request is sent again as itself before any other.
    const std::optional<PendingCashOut> open = pendingCashOut(*stored);
    // Only the coin counts are compared. With 150000 coins open, entering 200000 is turned away,
    // while 150000 goes out again under the stored ID.
    if (open && open->coins != check.request->coinsTaken) {
        engine::ui::showToast(engine(),
                              "First send the unconfirmed request for " + std::to_string(open->coins) + " coins again");
        return;
    }
    // A resend keeps the mark of an earlier attempt whose data went: the relay may have that mail.
    const PendingCashOut request{open ? open->id : newRequestId(), check.request->coinsTaken, open && open->dataSent};
    // Stored before the mail goes, so that a run ending midway leaves a record to settle at the
    // next start.
    if (!recordPending(*stored, request)) {
        engine::ui::showToast(engine(), kCannotSave);
        return;
    }
    tagRequest(*check.request, request.id);
    lastAmount_ = check.request->amount;
    // The handlers capture the engine and a copy of the request instead of this: the user can go
    // back to the welcome screen, and the form with its scene can be gone before the outcome
    // comes.
    engine::Engine& owner = engine();
    service->send(
        session(*this).mail.smtp, std::move(check.request->mail),
        [&owner, request](const platform::mail::SmtpOutcome& outcome) { applyOutcome(owner, request, outcome); },
        [&owner] {
            // With this mark stored, a request left over from this run is taken off at the next
            // start; without it the coins are kept. False means the mark could not be stored.
            platform::Preferences* store = session(owner).coins.store();
            return store != nullptr && recordDataSent(*store);
        });
    engine::ui::showToast(engine(), "Sending...");
}

void CashOutForm::openContactLink() {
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

// The game:: prefix picks the free function; without it the name would find this member, which
// takes no argument, and the call would not compile.
void CashOutForm::showRewardedVideo() { game::showRewardedVideo(engine()); }

void CashOutForm::back() { scenes().load("welcome"); }

// Asks the service instead of keeping a flag, so a form opened while an earlier form's request is
// still going reports true as well.
bool CashOutForm::sending() const {
    const platform::mail::MailService* service = engine().services().find<platform::mail::MailService>();
    return service != nullptr && service->busy();
}

// Sets the tint only; switchMethod() sets whether a button can be clicked, which start() leaves as
// it finds it.
void CashOutForm::showMethod() {
    // The chosen method's button is greyed, as it cannot be clicked.
    const auto look = [](const engine::ComponentHandle<engine::ui::Button>& button, bool chosen) {
        engine::ui::Button* target = button.get();
        auto* sprite = target != nullptr ? target->gameObject().getComponent<engine::SpriteRenderer>() : nullptr;
        if (sprite != nullptr)
            sprite->color = chosen ? engine::Color{0.55f, 0.55f, 0.55f, 1.0f} : engine::Color{1, 1, 1, 1};
    };
    look(bitcoinButton, bitcoinChosen_);
    look(paypalButton, !bitcoinChosen_);
}

void CashOutForm::showBalance() { showNumberText(balance, session(*this).coins.amount()); }

}  // namespace orchard::game
