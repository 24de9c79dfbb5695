// The game's HTTP client: libcurl's multi interface, advanced by Poll without ever waiting.
// Only http:// and https:// addresses (any other fails through its callback on the next Poll);
// TLS peers and host names verified; redirects followed (at most 5, to http or https only). A
// request fails when it has no connection after `connectTimeoutMs`, is not done after
// `totalTimeoutMs`, or its body grows past `maxBodyBytes`. Destroying the client abandons every
// unfinished transfer and name lookup at once: quitting never waits on the network.
#pragma once
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "platform/HttpClient.h"

namespace platform {

class CurlHttpClient final : public HttpClient {
public:
    struct Options {
        long connectTimeoutMs = 10'000;
        long totalTimeoutMs = 20'000;
        std::size_t maxBodyBytes = 1 << 20;
    };

    CurlHttpClient();
    explicit CurlHttpClient(Options options);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Get(const std::string& url, Callback done) override;
    void Poll() override;
    int Pending() const override { return static_cast<int>(transfers_.size() + finished_.size()); }

private:
    struct Transfer;
    void Fail(const std::string& url, Callback done, const std::string& why);  // reported on the next Poll

    Options options_;
    void* multi_ = nullptr;                                    // the CURLM handle
    std::vector<std::unique_ptr<Transfer>> transfers_;         // running in multi_
    std::vector<std::pair<Callback, HttpResponse>> finished_;  // waiting for Poll to run the callback
};

}  // namespace platform
