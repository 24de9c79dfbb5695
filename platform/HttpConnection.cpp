/*
 * Opens a TCP connection to a URL's host, adds TLS for https, and moves bytes over it under
 * deadlines. Open resolves, connects and shakes hands; afterwards Send and Receive go either
 * straight to RawSend and RawReceive or through mbedTLS, which comes back to those same two by way
 * of BioSend and BioReceive. Waiting for the socket happens in Wait, which relies on Expired to
 * notice a passed deadline or an abandoned request. Failures return null, false or -1 with the
 * reason in `why`; bioError_ carries that reason across mbedTLS, whose callbacks can return only a
 * number.
 */
#include "platform/HttpConnection.h"

#include <fcntl.h>
#include <mbedtls/net_sockets.h>
#include <mbedtls/ssl.h>
#include <mbedtls/x509.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/TlsConfig.h"
#include "platform/TlsError.h"
#include "platform/Url.h"

namespace platform {

namespace {

// How long a wait lasts at most before it looks again whether the request was abandoned: a
// destroyed client's workers end within this, not at their deadlines.
constexpr auto ABANDON_CHECK = std::chrono::milliseconds(50);

std::string ErrnoText(int error) {
    char text[128] = {};
    return strerror_r(error, text, sizeof text);  // GNU strerror_r: returns the text
}

// mbedTLS lists the reasons a certificate is refused one a line: joined into one.
std::string VerifyReasons(uint32_t flags) {
    char text[512] = {};
    mbedtls_x509_crt_verify_info(text, sizeof text, "", flags);
    std::string reasons = text;
    while (!reasons.empty() && reasons.back() == '\n') reasons.pop_back();
    // Trailing newlines are gone by now, so "a\nb\n" becomes "a; b" with no separator left
    // hanging.
    for (std::size_t at; (at = reasons.find('\n')) != std::string::npos;) reasons.replace(at, 1, "; ");
    return reasons.empty() ? "it was refused" : reasons;
}

}  // namespace

// Ties the context's init and free to one lifetime. It cannot be copied, since two copies would
// free the same internals. A connection has one only once Handshake has begun, so a null tls_
// means plain HTTP.
struct HttpConnection::Tls {
    mbedtls_ssl_context ssl;
    Tls() { mbedtls_ssl_init(&ssl); }
    ~Tls() { mbedtls_ssl_free(&ssl); }
    Tls(const Tls&) = delete;
    Tls& operator=(const Tls&) = delete;
};

// Takes over the descriptor: from here on the destructor closes it.
HttpConnection::HttpConnection(int fd, std::string server, const Limits& limits)
    : fd_(fd), server_(std::move(server)), limits_(limits) {}

HttpConnection::~HttpConnection() {
    tls_.reset();
    close(fd_);
}

std::unique_ptr<HttpConnection> HttpConnection::Open(const Url& url, TlsConfig& tls, const Limits& limits, std::string& why) {
    const std::string server = url.host + " port " + std::to_string(url.port);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // The port is passed as digits, so no service name has to be looked up.
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    // The one wait that cannot be cut short: a request abandoned meanwhile finds out after it.
    const int lookup = getaddrinfo(url.host.c_str(), std::to_string(url.port).c_str(), &hints, &found);
    // Looked at before the lookup's own result, so an abandoned request reports that even if the
    // lookup failed too. The address list may exist by then and must be freed.
    if (limits.abandoned && limits.abandoned->load()) {
        if (found) freeaddrinfo(found);
        return why = "abandoned", nullptr;
    }
    if (lookup != 0) {
        // EAI_SYSTEM means the real reason is in errno; the other codes have their own texts.
        why = "cannot find the address of " + url.host + ": " + (lookup == EAI_SYSTEM ? ErrnoText(errno) : gai_strerror(lookup));
        return nullptr;
    }
    std::unique_ptr<HttpConnection> connection;
    // Stays as it is only if the list is empty. Otherwise each failed address overwrites it, and
    // the last one's reason is reported.
    std::string failure = "no address to connect to";
    // Each address in the order the system prefers (an IPv6 one may be refused where IPv4 serves).
    for (addrinfo* a = found; a && !connection; a = a->ai_next) {
        // Non-blocking, so that connect returns at once and the waiting is done in Wait, under the
        // deadline. SOCK_CLOEXEC keeps the socket out of programs the process may start.
        const int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            failure = ErrnoText(errno);
            continue;
        }
        // Owns the socket from here, so each `continue` below closes it before the next address is
        // tried.
        auto attempt = std::unique_ptr<HttpConnection>(new HttpConnection(fd, server, limits));
        if (connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            if (errno != EINPROGRESS) {
                failure = ErrnoText(errno);
                continue;
            }
            std::string waited;
            // A pending connect makes the socket writable when it ends, whether it worked or not;
            // SO_ERROR below tells which.
            if (!attempt->Wait(false, limits.connectBy, waited)) {
                freeaddrinfo(found);
                return why = waited, nullptr;  // out of time (or abandoned): no other address has more
            }
            int error = 0;
            socklen_t size = sizeof error;
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size);
            if (error != 0) {
                failure = ErrnoText(error);
                continue;
            }
        }
        connection = std::move(attempt);
    }
    freeaddrinfo(found);
    if (!connection) return why = "cannot connect to " + server + ": " + failure, nullptr;
    // A failed handshake ends the attempt: the remaining addresses are not tried for it.
    if (url.https && !connection->Handshake(url.host, tls, why)) return nullptr;
    return connection;
}

bool HttpConnection::Handshake(const std::string& host, TlsConfig& tls, std::string& why) {
    const mbedtls_ssl_config* config = tls.Get(why);
    if (!config) return false;
    tls_ = std::make_unique<Tls>();
    mbedtls_ssl_context* ssl = &tls_->ssl;
    if (const int e = mbedtls_ssl_setup(ssl, config)) return why = "cannot start TLS: " + TlsError(e), false;
    // The name the certificate must carry, also sent so that a server of many names picks it.
    if (const int e = mbedtls_ssl_set_hostname(ssl, host.c_str())) return why = "cannot start TLS: " + TlsError(e), false;
    // mbedTLS keeps `this` and hands it back to the callbacks, so the connection must stay at one
    // address while TLS is in use. The last argument is an optional read with a timeout, not
    // needed because RawReceive keeps the deadline itself.
    mbedtls_ssl_set_bio(ssl, this, BioSend, BioReceive, nullptr);
    handshaking_ = true;
    int result;
    // The callbacks wait for the socket themselves and return neither of these codes, so repeating
    // the call does not spin on an idle connection.
    do result = mbedtls_ssl_handshake(ssl);
    while (result == MBEDTLS_ERR_SSL_WANT_READ || result == MBEDTLS_ERR_SSL_WANT_WRITE);
    handshaking_ = false;
    if (result == 0) return true;
    // Comes first because a socket failure or timeout reaches this point only as a general network
    // code, while its real reason is in bioError_.
    if (!bioError_.empty()) return why = bioError_, false;
    if (result == MBEDTLS_ERR_X509_CERT_VERIFY_FAILED)
        return why = "the certificate of " + host + " is not trusted: " + VerifyReasons(mbedtls_ssl_get_verify_result(ssl)), false;
    return why = "TLS with " + server_ + " failed: " + TlsError(result), false;
}

bool HttpConnection::Expired(Clock::time_point by, std::string& why) const {
    if (limits_.abandoned && limits_.abandoned->load()) return why = "abandoned", true;
    // Reaching the deadline exactly already counts as expired.
    if (Clock::now() < by) return false;
    // The connect message needs the connect deadline to be the earlier one. If both fall at the
    // same moment, the total time is named instead.
    why = by == limits_.connectBy && by < limits_.doneBy
              ? "no connection to " + server_ + " within " + std::to_string(limits_.connectTimeoutMs) + " ms"
              : "no whole response from " + server_ + " within " + std::to_string(limits_.totalTimeoutMs) + " ms";
    return true;
}

// True means only that poll reported something, which can also be an error or a hang-up; the
// caller's next socket call finds out which.
bool HttpConnection::Wait(bool in, Clock::time_point by, std::string& why) {
    for (;;) {
        if (Expired(by, why)) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(by - Clock::now());
        pollfd p{fd_, static_cast<short>(in ? POLLIN : POLLOUT), 0};
        // The cast drops part milliseconds, so 0.4 ms left would become 0 and spin; the added one
        // makes it 1. With 30 ms left it waits up to 31, with 2000 ms left up to 51, then the loop
        // checks again.
        const int ready = poll(&p, 1, static_cast<int>(std::min(left, std::chrono::milliseconds(ABANDON_CHECK)).count()) + 1);
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return why = "waiting on " + server_ + " failed: " + ErrnoText(errno), false;
    }
}

long HttpConnection::RawSend(const unsigned char* data, std::size_t size, std::string& why) {
    for (;;) {
        if (Expired(Deadline(), why)) return -1;
        // May take fewer bytes than offered; Send loops for the rest. MSG_NOSIGNAL turns writing
        // to a closed connection into an error instead of a signal that would end the process.
        const ssize_t n = send(fd_, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n >= 0) return n;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return why = "cannot send to " + server_ + ": " + ErrnoText(errno), -1;
        if (!Wait(false, Deadline(), why)) return -1;
    }
}

long HttpConnection::RawReceive(unsigned char* data, std::size_t size, std::string& why) {
    for (;;) {
        // Checked before every read, not only when one must wait: a server that sends a byte at a
        // time keeps the socket readable, and must not keep the request going past its time.
        if (Expired(Deadline(), why)) return -1;
        const ssize_t n = recv(fd_, data, size, MSG_DONTWAIT);
        // 0 means the server closed its side.
        if (n >= 0) return n;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return why = "the connection to " + server_ + " failed: " + ErrnoText(errno), -1;
        if (!Wait(true, Deadline(), why)) return -1;
    }
}

int HttpConnection::BioSend(void* self, const unsigned char* data, std::size_t size) {
    auto* c = static_cast<HttpConnection*>(self);
    const long n = c->RawSend(data, size, c->bioError_);
    // The text is already in bioError_; mbedTLS only needs a negative code to stop.
    return n < 0 ? MBEDTLS_ERR_NET_SEND_FAILED : static_cast<int>(n);
}

int HttpConnection::BioReceive(void* self, unsigned char* data, std::size_t size) {
    auto* c = static_cast<HttpConnection*>(self);
    const long n = c->RawReceive(data, size, c->bioError_);
    // A 0 passes through as it is, and mbedTLS treats it as the end of the connection.
    return n < 0 ? MBEDTLS_ERR_NET_RECV_FAILED : static_cast<int>(n);
}

bool HttpConnection::Send(std::string_view data, std::string& why) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    for (std::size_t sent = 0; sent < data.size();) {
        long n;
        if (tls_) {
            n = mbedtls_ssl_write(&tls_->ssl, bytes + sent, data.size() - sent);
            // `sent` has not moved, so the retry repeats the same arguments, as mbedTLS requires
            // after these codes.
            if (n == MBEDTLS_ERR_SSL_WANT_READ || n == MBEDTLS_ERR_SSL_WANT_WRITE) continue;
            if (n < 0) return why = bioError_.empty() ? "TLS with " + server_ + " failed: " + TlsError(static_cast<int>(n)) : bioError_, false;
        } else if ((n = RawSend(bytes + sent, data.size() - sent, why)) < 0) {
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Returns as soon as some bytes are there, possibly fewer than `size`; 0 is the end of the stream
// and -1 a failure.
long HttpConnection::Receive(char* buffer, std::size_t size, std::string& why) {
    auto* bytes = reinterpret_cast<unsigned char*>(buffer);
    if (!tls_) return RawReceive(bytes, size, why);
    for (;;) {
        const int n = mbedtls_ssl_read(&tls_->ssl, bytes, size);
        if (n >= 0) return n;
        if (n == MBEDTLS_ERR_SSL_WANT_READ || n == MBEDTLS_ERR_SSL_WANT_WRITE) continue;
        // Many servers close without TLS's goodbye; a cut body still shows by its framing.
        if (n == MBEDTLS_ERR_SSL_PEER_CLOSE_NOTIFY || n == MBEDTLS_ERR_SSL_CONN_EOF) return 0;
        why = bioError_.empty() ? "TLS with " + server_ + " failed: " + TlsError(n) : bioError_;
        return -1;
    }
}

}  // namespace platform
