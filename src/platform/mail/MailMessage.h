#pragma once
// One plain-text mail as it goes on the wire: the headers a relay expects,
// CRLF line ends, and every address and header value checked first, because
// the transport passes CR and LF through and a line break would let a text
// add headers or SMTP commands.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace orchard::platform::mail {

struct MailMessage {
    MailMessage(std::string sender = {}, std::string recipient = {}, std::string title = {}, std::string text = {},
                std::string id = {})
        : from(std::move(sender)),
          to(std::move(recipient)),
          subject(std::move(title)),
          body(std::move(text)),
          messageId(std::move(id)) {}

    std::string from;
    std::string to;
    std::string subject;
    /// Line ends may be LF or CRLF; they are sent as CRLF.
    std::string body;
    /// The Message-ID without its angle brackets; empty: a fresh one (newMessageId).
    std::string messageId;
};

/// Why `address` cannot be used as a mailbox: empty, longer than 254 bytes,
/// holds a control character, a blank, '<', '>', or has no '@' with text on
/// both sides. None when it is usable.
std::optional<std::string> addressProblem(std::string_view address);

/// The first reason `message` cannot be sent (a bad sender or recipient, a
/// subject with a control character or longer than 200 bytes, a body with a
/// control character other than tab and line ends); none when it can.
std::optional<std::string> messageProblem(const MailMessage& message);

/// `subject` as a header value: itself when plain ASCII, else one
/// "=?UTF-8?B?...?=" encoded word per at most 45 bytes of UTF-8.
std::string encodedSubject(std::string_view subject);

/// The message with From, To, Subject, Date, Message-ID, MIME-Version and
/// Content-Type headers, CRLF line ends. `messageId` is the part inside the
/// angle brackets. Expects a message that `messageProblem` accepts.
std::string composeMail(const MailMessage& message, std::chrono::system_clock::time_point date,
                        std::string_view messageId);

/// A fresh Message-ID text: random hex "@" the sender's domain.
std::string newMessageId(std::string_view from);
/// A Message-ID text for a known unique part: `unique` "@" the sender's domain.
std::string messageIdFor(std::string_view unique, std::string_view from);

}  // namespace orchard::platform::mail
