// One connection to a web server for one request, plain or TLS, on the calling thread (a
// request's worker): connecting, sending and receiving each wait at most until the request's
// deadlines, and give up soon after the request is abandoned. Every failure is one line in
// `why` that says what failed and with which server.
#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class TlsConfig;
struct Url;

class HttpConnection {
public:
    using Clock = std::chrono::steady_clock;
    struct Limits {
        Clock::time_point connectBy;                   // the lookup, the TCP connection and the TLS handshake
        Clock::time_point doneBy;                      // the whole request
        const std::atomic<bool>* abandoned = nullptr;  // set when nobody waits for the answer any more
        long connectTimeoutMs = 0;                     // the two deadlines' lengths, for the messages
        long totalTimeoutMs = 0;
    };

    // Connects to `url`'s host and port (over TLS with `tls` for https, the server's certificate
    // and name checked); null with `why` set when it cannot.
    static std::unique_ptr<HttpConnection> Open(const Url& url, TlsConfig& tls, const Limits& limits, std::string& why);
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    bool Send(std::string_view data, std::string& why);
    // Reads what has arrived, waiting for some: the count read, 0 once the server has closed the
    // connection, -1 on a failure (`why`).
    long Receive(char* buffer, std::size_t size, std::string& why);

private:
    struct Tls;
    HttpConnection(int fd, std::string server, const Limits& limits);
    bool Handshake(const std::string& host, TlsConfig& tls, std::string& why);
    static int BioSend(void* self, const unsigned char* data, std::size_t size);
    static int BioReceive(void* self, unsigned char* data, std::size_t size);
    // True (with `why` set) past `by` or once the request is abandoned.
    bool Expired(Clock::time_point by, std::string& why) const;
    Clock::time_point Deadline() const { return handshaking_ ? limits_.connectBy : limits_.doneBy; }
    // Waits until the socket can be read (`in`) or written; false past `by` or once abandoned,
    // with `why` set.
    bool Wait(bool in, Clock::time_point by, std::string& why);
    long RawSend(const unsigned char* data, std::size_t size, std::string& why);
    long RawReceive(unsigned char* data, std::size_t size, std::string& why);

    int fd_;
    std::string server_;  // "host port N", for the messages
    Limits limits_;
    std::unique_ptr<Tls> tls_;
    bool handshaking_ = false;  // the handshake is part of connecting: it keeps the connect deadline
    std::string bioError_;      // why the socket under TLS failed, which mbedTLS reports only as a code
};

}  // namespace platform
