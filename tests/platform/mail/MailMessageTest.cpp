// The mail's bytes: headers and line ends as a relay expects them, and every
// text that could break a header line refused before anything is sent.

#include <gtest/gtest.h>

#include "platform/mail/MailMessage.h"

namespace orchard::platform::mail {
namespace {

// Checks mail text at three points: the composed message, the encoded subject and the refusal of a
// bad field. composeMail takes the date and the message id as arguments, so its result depends on
// no clock and can be compared byte for byte. messageProblem returns nothing for a message that
// may be sent, and otherwise one line that begins with the field at fault.
TEST(MailMessage, ComposesHeadersAndACrlfBody) {
    const MailMessage message{"player@example.org", "payouts@example.com", "Request BitCoin",
                              "Contact Address : player@example.org \nCoins : 1e-07"};
    // 2026-12-23 22:00:05 UTC, a Wednesday.
    const auto date = std::chrono::system_clock::from_time_t(1798063205);
    // The body's single line feed becomes CRLF and the missing last line end is added, while the
    // blank before the first line end is kept.
    EXPECT_EQ(composeMail(message, date, "abc@example.org"),
              "From: <player@example.org>\r\n"
              "To: <payouts@example.com>\r\n"
              "Subject: Request BitCoin\r\n"
              "Date: Wed, 23 Dec 2026 22:00:05 +0000\r\n"
              "Message-ID: <abc@example.org>\r\n"
              "MIME-Version: 1.0\r\n"
              "Content-Type: text/plain; charset=UTF-8\r\n"
              "Content-Transfer-Encoding: 8bit\r\n"
              "\r\n"
              "Contact Address : player@example.org \r\n"
              "Coins : 1e-07\r\n");
}

TEST(MailMessage, KeepsCrlfAndTurnsLoneCrIntoCrlf) {
    const MailMessage message{"a@b.c", "d@e.f", "s", "one\r\ntwo\rthree"};
    const std::string mail = composeMail(message, std::chrono::system_clock::from_time_t(0), "x@b.c");
    // The first empty line ends the headers, and adding 4 skips its "\r\n\r\n". An existing CRLF
    // must stay one line end rather than be doubled.
    EXPECT_EQ(mail.substr(mail.find("\r\n\r\n") + 4), "one\r\ntwo\r\nthree\r\n");
}

TEST(MailMessage, EncodesASubjectThatIsNotAscii) {
    EXPECT_EQ(encodedSubject("Request BitCoin"), "Request BitCoin");
    // The seven UTF-8 bytes of this word become twelve base64 characters, padding included.
    EXPECT_EQ(encodedSubject("Grüße"), "=?UTF-8?B?R3LDvMOfZQ==?=");
    // 30 two-byte letters: 60 bytes, split between letters into two words.
    std::string longSubject;
    for (int i = 0; i < 30; ++i) longSubject += "\xc3\xa9";
    // 60 bytes need 80 base64 characters, more than the 75 that one encoded word may have in
    // total. The words are joined by CRLF and a blank, which is how a header line is folded.
    const std::string encoded = encodedSubject(longSubject);
    EXPECT_NE(encoded.find("?=\r\n =?UTF-8?B?"), std::string::npos);
}

struct Refusal {
    // Becomes the test's name, so it must be unique and made of letters and digits only.
    const char* what;
    MailMessage message;
    const char* problem;
};

class MailMessageRefused : public ::testing::TestWithParam<Refusal> {};

TEST_P(MailMessageRefused, BeforeItIsSent) {
    const std::optional<std::string> problem = messageProblem(GetParam().message);
    // ASSERT ends the test here, so the dereference below never meets an empty optional.
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(*problem, GetParam().problem);
}

// Each row breaks one field and keeps the other three valid. The long texts go one byte past their
// limits: 250 letters and "@b.cd" make 255 against 254, and the subject has 201 against 200. The
// body with a NUL is built with an explicit length of 3, because a string made from the bare
// literal would end at the NUL and hold only "b".
INSTANTIATE_TEST_SUITE_P(
    Texts, MailMessageRefused,
    ::testing::Values(
        Refusal{"HeaderInSender",
                {"a@b.c\r\nBcc: all@x.y", "d@e.f", "s", "b"},
                "sender: the address holds a character not allowed in it"},
        Refusal{"CommandInSender",
                {"a@b.c>\r\nRSET", "d@e.f", "s", "b"},
                "sender: the address holds a character not allowed in it"},
        Refusal{
            "BlankInSender", {"a b@c.d", "d@e.f", "s", "b"}, "sender: the address holds a character not allowed in it"},
        Refusal{"EmptySender", {"", "d@e.f", "s", "b"}, "sender: the address is empty"},
        Refusal{
            "SenderWithoutDomain", {"a@", "d@e.f", "s", "b"}, "sender: the address needs text on both sides of '@'"},
        Refusal{"SenderWithoutAt", {"ab.c", "d@e.f", "s", "b"}, "sender: the address needs text on both sides of '@'"},
        Refusal{"LongSender",
                {std::string(250, 'a') + "@b.cd", "d@e.f", "s", "b"},
                "sender: the address is longer than 254 bytes"},
        Refusal{"LineFeedInRecipient",
                {"a@b.c", "d@e.f\n", "s", "b"},
                "recipient: the address holds a character not allowed in it"},
        Refusal{"HeaderInSubject", {"a@b.c", "d@e.f", "s\r\nBcc: all@x.y", "b"}, "subject: holds a control character"},
        Refusal{"LongSubject", {"a@b.c", "d@e.f", std::string(201, 's'), "b"}, "subject: longer than 200 bytes"},
        Refusal{"NulInBody", {"a@b.c", "d@e.f", "s", std::string("b\0c", 3)}, "body: holds a control character"}),
    [](const ::testing::TestParamInfo<Refusal>& param) { return std::string(param.param.what); });

TEST(MailMessage, AcceptsAPlainRequest) {
    // Tab, CRLF and a lone line feed are control characters that a body may hold, unlike the NUL
    // refused above.
    EXPECT_EQ(messageProblem({"player@example.org", "payouts@example.com", "Request PayPal", "a\tb\r\nc\n"}),
              std::nullopt);
}

}  // namespace
}  // namespace orchard::platform::mail
