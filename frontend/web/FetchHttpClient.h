// The game's HTTP client in a web page: each GET goes through the browser's fetch, and its answer
// waits in the page until the game's next Poll, where its callback runs, as on the desktop.
// Only http and https addresses are fetched; an answer that takes longer than TIMEOUT_SECONDS is
// given up with an error.
#pragma once
#include <map>

#include "platform/HttpClient.h"

namespace frontend {

class FetchHttpClient final : public platform::HttpClient {
public:
    static constexpr int TIMEOUT_SECONDS = 30;

    FetchHttpClient();
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    void Get(const std::string& url, Callback done) override;
    void Poll() override;
    int Pending() const override { return static_cast<int>(pending_.size()); }

private:
    int client_;                       // the page's number for this client's answers
    std::map<int, Callback> pending_;  // by request number
};

}  // namespace frontend
