// An HTTP client that answers every request itself, after a given number of polls, with a "date"
// header: the time server of the flow tests. Counts the requests it was sent.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/HttpClient.h"

class FakeTimeServer : public platform::HttpClient {
public:
    std::string date = "Thu, 24 Dec 2026 10:00:00 GMT";
    int pollsPerAnswer = 1;  // answered in the n-th poll after the request
    int requests = 0;
    int unanswered = 0;  // this many first requests come back without a date (no connection)

    void Get(const std::string& /*url*/, Callback done) override {
        ++requests;
        pending_.push_back({pollsPerAnswer, std::move(done)});
    }
    void Poll() override {
        std::vector<std::pair<int, Callback>> due;
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (--it->first <= 0) {
                due.push_back(std::move(*it));
                it = pending_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& [polls, done] : due) {
            platform::HttpResponse response;
            if (unanswered > 0) {
                --unanswered;
                response.error = "no connection";
            } else {
                response.status = 200;
                response.AddHeader("Date", date);
            }
            done(response);
        }
    }
    int Pending() const override { return static_cast<int>(pending_.size()); }

private:
    std::vector<std::pair<int, Callback>> pending_;
};
