#include "platform/mail/SmtpClient.h"

#include <curl/curl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

namespace orchard::platform::mail {
namespace {

struct EasyDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

struct Payload {
    std::string text;
    std::size_t sent = 0;
    const SmtpBeforeData* beforeData = nullptr;
    bool asked = false;
    bool heldBack = false;
};

std::size_t readPayload(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto* payload = static_cast<Payload*>(user);
    // curl first asks for data once the relay has said it is ready for it.
    if (!payload->asked) {
        payload->asked = true;
        if (payload->beforeData != nullptr && *payload->beforeData && !(*payload->beforeData)()) {
            payload->heldBack = true;
            return CURL_READFUNC_ABORT;
        }
    }
    const std::size_t room = size * count;
    const std::size_t left = payload->text.size() - payload->sent;
    const std::size_t n = std::min(room, left);
    std::memcpy(buffer, payload->text.data() + payload->sent, n);
    payload->sent += n;
    return n;
}

// Registers each new socket with the cancel object, if there is one. When the session is already
// cancelled, the socket is closed again and CURL_SOCKET_BAD makes libcurl give up that connection.
curl_socket_t openSocket(void* user, curlsocktype, curl_sockaddr* address) {
    const int socket = ::socket(address->family, address->socktype, address->protocol);
    if (socket < 0) return CURL_SOCKET_BAD;
    if (auto* cancel = static_cast<SmtpCancel*>(user); cancel != nullptr && !cancel->opened(socket)) {
        ::close(socket);
        return CURL_SOCKET_BAD;
    }
    return socket;
}

// A registered socket must be closed through the cancel object, which also takes it off its list.
int closeSocket(void* user, curl_socket_t socket) {
    if (auto* cancel = static_cast<SmtpCancel*>(user)) {
        cancel->close(socket);
    } else {
        ::close(socket);
    }
    return 0;
}

/// The step a curl failure belongs to, judged by its code.
SmtpStep failedStep(CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return SmtpStep::Connect;
    case CURLE_USE_SSL_FAILED:
        return SmtpStep::StartTls;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return SmtpStep::Verify;
    case CURLE_SSL_CONNECT_ERROR:
        return SmtpStep::StartTls;
    case CURLE_LOGIN_DENIED:
        return SmtpStep::Login;
    // Codes not listed above count as Send, a timeout among them, whatever stage the session had
    // reached.
    default:
        return SmtpStep::Send;
    }
}

/// A password only reaches libcurl; it is kept out of every message, so a
/// message naming it (there should be none) is replaced.
std::string withoutSecret(std::string message, const std::string& password) {
    // The test for an empty password matters: find with an empty string matches everywhere, so
    // each message would be replaced.
    if (!password.empty() && message.find(password) != std::string::npos) return "the relay refused the session";
    return message;
}

/// Runs one session and hands its outcome over before the handle (and with
/// it the connection, by QUIT) is closed.
void run(const SmtpSettings& settings, const MailMessage* message, const SmtpHandOver& handOver, SmtpCancel* cancel,
         const SmtpBeforeData& beforeData) {
    SmtpOutcome outcome;
    if (auto problem = settingsProblem(settings)) {
        outcome.error = *problem;
        handOver(outcome);
        return;
    }
    if (message != nullptr) {
        if (auto problem = messageProblem(*message)) {
            outcome.error = *problem;
            handOver(outcome);
            return;
        }
    }
    prepareSmtp();
    std::unique_ptr<CURL, EasyDeleter> handle(curl_easy_init());
    if (!handle) {
        outcome.error = "cannot start a mail transfer";
        handOver(outcome);
        return;
    }
    CURL* curl = handle.get();
    const std::string url = "smtp://" + settings.host + ":" + std::to_string(settings.port);
    char error[CURL_ERROR_SIZE] = {};
    Payload payload;
    payload.beforeData = &beforeData;
    std::unique_ptr<curl_slist, ListDeleter> recipients;
    bool set =
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str()) == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp") == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL)) == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_USERNAME, settings.user.c_str()) == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_PASSWORD, settings.password.c_str()) == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.connectTimeout.count())) ==
            CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.totalTimeout.count())) == CURLE_OK &&
        // The total timeout does not cover closing the session; this bounds every reply, QUIT's too.
        curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT,
                         static_cast<long>(std::max<std::chrono::seconds::rep>(1, settings.replyTimeout.count()))) ==
            CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, openSocket) == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, cancel) == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, closeSocket) == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, cancel) == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error) == CURLE_OK;
    // The CA file replaces the system's trust: curl would otherwise keep its CA folder beside it.
    if (set && !settings.caFile.empty())
        set = curl_easy_setopt(curl, CURLOPT_CAINFO, settings.caFile.c_str()) == CURLE_OK &&
              curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr) == CURLE_OK;
    if (set && message != nullptr) {
        payload.text = composeMail(*message, std::chrono::system_clock::now(),
                                   message->messageId.empty() ? newMessageId(message->from) : message->messageId);
        recipients.reset(curl_slist_append(nullptr, ("<" + message->to + ">").c_str()));
        const std::string from = "<" + message->from + ">";
        set = recipients && curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str()) == CURLE_OK &&
              curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.get()) == CURLE_OK &&
              curl_easy_setopt(curl, CURLOPT_READFUNCTION, readPayload) == CURLE_OK &&
              curl_easy_setopt(curl, CURLOPT_READDATA, &payload) == CURLE_OK &&
              curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L) == CURLE_OK;
    } else if (set) {
        // NOOP after login: the session proves every step and sends nothing.
        set = curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "NOOP") == CURLE_OK &&
              curl_easy_setopt(curl, CURLOPT_NOBODY, 1L) == CURLE_OK;
    }
    if (!set) {
        outcome.error = "this curl cannot make a secure SMTP session";
        handOver(outcome);
        return;
    }
    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        outcome.reached = SmtpStep::Done;
    } else {
        outcome.reached = failedStep(code);
        // A relay that answered the mail with a refusal does not hold it; any
        // other failure once the whole mail went out leaves that open.
        outcome.unconfirmed = message != nullptr && !payload.text.empty() && payload.sent == payload.text.size() &&
                              code != CURLE_WEIRD_SERVER_REPLY;
        outcome.heldBack = payload.heldBack;
        const std::string detail = payload.heldBack   ? std::string("the mail was held back before its data")
                                   : error[0] != '\0' ? std::string(error)
                                                      : std::string(curl_easy_strerror(code));
        outcome.error =
            withoutSecret(settings.host + ":" + std::to_string(settings.port) + ": " + detail, settings.password);
    }
    handOver(outcome);
}

}  // namespace

void prepareSmtp() {
    static std::once_flag once;
    // Sessions may start on several threads at once; call_once makes the others wait until the
    // global setup has finished.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void SmtpCancel::cancel() {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    // shutdown wakes a transfer waiting on the socket and makes it fail, but keeps the descriptor
    // open. libcurl still owns it and closes it later through closeSocket.
    for (const int socket : sockets_) ::shutdown(socket, SHUT_RDWR);
}

bool SmtpCancel::cancelled() const {
    std::lock_guard lock(mutex_);
    return cancelled_;
}

bool SmtpCancel::opened(int socket) {
    std::lock_guard lock(mutex_);
    // Cancelling is permanent: a socket opened afterwards, for example for the host's next
    // address, is refused too. The caller keeps ownership of a refused socket and must close it.
    if (cancelled_) return false;
    sockets_.push_back(socket);
    return true;
}

void SmtpCancel::close(int socket) {
    // Under the lock, so that cancel() never shuts down a number already reused.
    std::lock_guard lock(mutex_);
    // Removal and closing happen under one lock, so a number on the list always belongs to a
    // socket that is still open.
    std::erase(sockets_, socket);
    ::close(socket);
}

void sendMail(const SmtpSettings& settings, const MailMessage& message, const SmtpHandOver& handOver,
              SmtpCancel* cancel, const SmtpBeforeData& beforeData) {
    run(settings, &message, handOver, cancel, beforeData);
}

namespace {

/// Runs a session to its outcome and cuts it there: a relay that holds its
/// answer to QUIT already has (or has refused) the mail.
SmtpOutcome runToOutcome(const SmtpSettings& settings, const MailMessage* message) {
    SmtpOutcome outcome;
    SmtpCancel cancel;
    run(settings, message,
        [&](const SmtpOutcome& known) {
            outcome = known;
            cancel.cancel();
        },
        &cancel, {});
    return outcome;
}

}  // namespace

SmtpOutcome sendMail(const SmtpSettings& settings, const MailMessage& message) {
    return runToOutcome(settings, &message);
}

SmtpOutcome checkRelay(const SmtpSettings& settings) { return runToOutcome(settings, nullptr); }

}  // namespace orchard::platform::mail
