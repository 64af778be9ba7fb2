#pragma once
// The cash-out form of the "cashout" scene: the method switch, the request
// mail (checked, then sent on the mail worker; the coins are taken off only
// once the relay has accepted it), the contact link and the rewarded video.
// The operations are bound to the form's buttons in the scene.

#include <memory>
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

namespace orchard::platform::mail {
class MailWorker;
}

namespace orchard::game {

class SmtpMailSender : public engine::Component {
public:
    engine::ComponentHandle<engine::ui::InputField> email;
    engine::ComponentHandle<engine::ui::InputField> coins;
    engine::ComponentHandle<engine::ui::InputField> bitcoinAddress;
    engine::ComponentHandle<engine::ui::Button> bitcoinbtn;
    engine::ComponentHandle<engine::ui::Button> paypalbtn;
    /// Shows the stored balance; optional.
    engine::ComponentHandle<engine::ui::Text> balance;

    SmtpMailSender();
    ~SmtpMailSender() override;

    static void describe(engine::FieldList<SmtpMailSender>& fields);

    /// Shows the balance; where the build cannot send mail at all
    /// (platform::mail::mailUnavailable), says so in a toast.
    void start() override;
    /// Applies a finished send: the coins taken off and "Sent Successfully",
    /// or the failure as a toast with the balance unchanged. Shows the stored
    /// balance every frame, so coins paid while the form is open show at once.
    void update() override;
    /// A send still open when the form goes is waited for and applied, so a
    /// mail the relay took is never left without its coins taken off.
    void onDestroy() override;

    /// Switches between BitCoin and PayPal; the chosen method's button cannot be clicked.
    void selectmethod();
    /// Checks the form and starts sending the request; a check that fails shows
    /// its toast, and so does a build that cannot send mail (nothing is checked then).
    void SendSmtpMail();
    /// Opens the contact link.
    void SendEmail();
    /// Asks the ad controller for a rewarded video.
    void RewardedVideo();
    /// Back to the "welcome" scene.
    void Back();

    bool bitcoinflag() const { return bitcoinflag_; }
    double coin() const { return coin_; }
    /// A request is on its way to the relay.
    bool sending() const;

private:
    void apply(const platform::mail::SmtpOutcome& outcome);
    void showBalance();
    void showMethod();

    bool bitcoinflag_ = true;
    double coin_ = 0;
    int pendingCoins_ = 0;
    std::unique_ptr<platform::mail::MailWorker> worker_;
};

}  // namespace orchard::game
