// The game's HTTP client: plain GETs over the system's sockets, with TLS by mbedTLS for https.
// Each request runs on a worker thread of its own, which Poll asks without waiting whether it is
// done; its callback runs inside a later Poll. Only http:// and https:// addresses (any other
// fails through its callback on the next Poll); TLS 1.2 at least, the server's certificate
// checked against the system's certificate authorities and its name against the host's;
// redirects followed (at most 5, to http or https only). A request fails when it has no
// connection after `connectTimeoutMs`, is not done after `totalTimeoutMs`, or its body grows past
// `maxBodyBytes`.
//
// Destroying the client abandons every unfinished request at once: a worker holds only its own
// request's state (shared with the client until then), so one stuck in a name lookup, which
// nothing can cut short, finishes later on its own and harms nothing. Quitting never waits on the
// network.
#pragma once
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/HttpClient.h"
#include "platform/TlsConfig.h"

namespace platform {

class TlsHttpClient final : public HttpClient {
public:
    struct Options {
        long connectTimeoutMs = 10'000;
        long totalTimeoutMs = 20'000;
        std::size_t maxBodyBytes = 1 << 20;
        std::string caFile = TlsConfig::SYSTEM_CA_FILE;  // the certificate authorities https trusts
        // false: requests wait until StartRequests (a window starts them once its first frames are
        // on screen, so that no worker's lookup or certificate reading competes with those frames).
        bool startAtFirstRequest = true;
    };

    TlsHttpClient();
    explicit TlsHttpClient(Options options);
    ~TlsHttpClient() override;  // drops every request without its callback, waiting for none
    TlsHttpClient(const TlsHttpClient&) = delete;
    TlsHttpClient& operator=(const TlsHttpClient&) = delete;

    // Lets requests run: those waiting start now, later ones at once. A second call does nothing.
    void StartRequests();
    void Get(const std::string& url, Callback done) override;
    void Poll() override;
    int Pending() const override { return static_cast<int>(held_.size() + running_.size() + finished_.size()); }

private:
    struct Exchange;  // one request, shared by the client and its worker
    struct Running {
        std::shared_ptr<Exchange> exchange;
        Callback done;
        std::chrono::steady_clock::time_point giveUpAt;
    };
    struct Held {
        std::string url;
        Callback done;
    };
    void Start(const std::string& url, Callback done);
    void Fail(const std::string& url, Callback done, const std::string& why);  // reported on the next Poll

    Options options_;
    std::shared_ptr<TlsConfig> tls_;  // shared with the workers, which may outlive the client
    bool started_ = false;
    bool toldNoTls_ = false;  // the log has been told why https cannot be used
    std::vector<Held> held_;  // waiting for StartRequests
    std::vector<Running> running_;
    std::vector<std::pair<Callback, HttpResponse>> finished_;  // waiting for Poll to run the callback
};

}  // namespace platform
