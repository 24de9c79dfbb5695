// A tiny HTTP/1.1 server on 127.0.0.1 for tests: a thread answering one connection at a time with
// canned replies by path. A reply can be held back until the test releases it.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

struct CannedReply {
    std::string raw;    // the whole response, status line to body
    bool hold = false;  // wait for Release() before answering
};

// "HTTP/1.1 <status>" with the given header lines, a Content-Length (unless `withLength` is
// false: then the body ends with the connection) and "Connection: close".
inline std::string HttpReply(int status, const std::string& headers, const std::string& body,
                             bool withLength = true) {
    std::string raw = "HTTP/1.1 " + std::to_string(status) + " Canned\r\n" + headers;
    if (withLength) raw += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return raw + "Connection: close\r\n\r\n" + body;
}

// Binds the socket `fd` to 127.0.0.1 on `port` (0: one the system picks), and returns the port.
inline int BindLoopback(int fd, int port = 0) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const int reuse = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// A port on 127.0.0.1 that nothing listens on: bound once by the system's choice, then released.
inline int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const int port = BindLoopback(fd);
    close(fd);
    return port;
}

class TestHttpServer {
public:
    // `port` 0: one the system picks; a given one lets a test bring a server up where it was down.
    explicit TestHttpServer(std::map<std::string, CannedReply> routes, int port = 0) : routes_(std::move(routes)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        port_ = BindLoopback(listener_, port);
        listen(listener_, 8);
        thread_ = std::thread([this] { Serve(); });
    }
    ~TestHttpServer() {
        stop_ = true;
        thread_.join();
        close(listener_);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    void Release() { released_ = true; }
    int Requests() const { return requests_; }  // request heads received so far
    std::string LastRequest() const {           // the head of the last request received
        std::lock_guard lock(mutex_);
        return lastRequest_;
    }

private:
    // Waits up to 20 ms for `fd` to become readable, so that the loop keeps seeing stop_.
    static bool Readable(int fd) {
        pollfd p{fd, POLLIN, 0};
        return poll(&p, 1, 20) > 0;
    }

    void Serve() {
        while (!stop_) {
            if (!Readable(listener_)) continue;
            const int connection = accept(listener_, nullptr, nullptr);
            if (connection >= 0) Answer(connection);
        }
    }

    void Answer(int connection) {
        std::string request;
        char buffer[4096];
        while (!stop_ && request.find("\r\n\r\n") == std::string::npos) {
            if (!Readable(connection)) continue;
            const ssize_t n = read(connection, buffer, sizeof buffer);
            if (n <= 0) break;
            request.append(buffer, n);
        }
        {
            std::lock_guard lock(mutex_);
            lastRequest_ = request;
        }
        ++requests_;
        const auto start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        auto it = routes_.find(path);
        const CannedReply reply =
            it != routes_.end() ? it->second : CannedReply{HttpReply(404, "", "no route")};
        while (reply.hold && !released_ && !stop_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        for (size_t sent = 0; sent < reply.raw.size();) {
            const ssize_t n =
                send(connection, reply.raw.data() + sent, reply.raw.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += n;
        }
        shutdown(connection, SHUT_WR);
        while (Readable(connection) && read(connection, buffer, sizeof buffer) > 0) {
        }
        close(connection);
    }

    std::map<std::string, CannedReply> routes_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false}, released_{false};
    std::atomic<int> requests_{0};
    mutable std::mutex mutex_;
    std::string lastRequest_;
    std::thread thread_;
};
