#pragma once
// The cash-out form of the "cashout" scene: the method switch, the request
// mail (checked, recorded as pending, then sent by the app's mail service;
// the coins are taken off only once the relay has accepted it, also when the
// form has gone by then: see PendingCashOut.h), the contact link and the
// rewarded video.
// The operations are bound to the form's buttons in the scene.

#include <string>

#include "engine/Component.h"
#include "engine/FieldList.h"
#include "engine/ObjectHandle.h"
#include "platform/mail/MailSettings.h"

namespace orchard::engine::ui {
class Button;
class InputField;
class Text;
}  // namespace orchard::engine::ui

namespace orchard::game {

/// At the app's start: a cash-out request an earlier run left open (see
/// PendingCashOut.h) is taken off the stored balance when its mail's data went,
/// else dropped with the coins kept; either with a log line and a toast.
void settleLeftOverCashOut(engine::Engine& engine);

class CashOutForm : public engine::Component {
public:
    engine::ComponentHandle<engine::ui::InputField> email;
    engine::ComponentHandle<engine::ui::InputField> coins;
    /// The BitCoin or PayPal account the payout goes to.
    engine::ComponentHandle<engine::ui::InputField> accountAddress;
    engine::ComponentHandle<engine::ui::Button> bitcoinButton;
    engine::ComponentHandle<engine::ui::Button> paypalButton;
    /// Shows the stored balance; optional.
    engine::ComponentHandle<engine::ui::Text> balance;

    static void describe(engine::FieldList<CashOutForm>& fields);

    /// Shows the balance; where the build cannot send mail at all
    /// (platform::mail::mailUnavailable), says so in a toast.
    void start() override;
    /// Shows the stored balance every frame, so coins paid or taken off
    /// while the form is open show at once.
    void update() override;

    /// Switches between BitCoin and PayPal; the chosen method's button cannot be clicked.
    void switchMethod();
    /// Checks the form, records the request and starts sending it; a check
    /// that fails shows its toast, and so does a build that cannot send mail
    /// (nothing is checked then). The outcome, applied on a later frame by the
    /// mail service's handler: the coins taken off and "Sent Successfully";
    /// a refusal as a toast with the balance unchanged; an unclear outcome
    /// kept for a resend with the same request id.
    void sendRequest();
    /// Opens the contact link; without a usable ContactAddress, says so in a toast instead.
    void openContactLink();
    /// Asks the ad controller for a rewarded video.
    void showRewardedVideo();
    /// Back to the "welcome" scene.
    void back();

    /// True: BitCoin is the chosen method; false: PayPal.
    bool bitcoinChosen() const { return bitcoinChosen_; }
    /// The amount figure of the last request sent; 0 before one.
    double lastAmount() const { return lastAmount_; }
    /// A request is on its way to the relay (its outcome not applied yet).
    bool sending() const;

private:
    void showBalance();
    void showMethod();

    bool bitcoinChosen_ = true;
    double lastAmount_ = 0;
};

}  // namespace orchard::game
