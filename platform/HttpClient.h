// Asynchronous HTTP GET for the game's main thread: start a request, poll once per frame, and the
// request's callback runs inside a later Poll with the response.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct HttpResponse {
    int status = 0;                              // HTTP status code; 0 when no response arrived
    std::string error;                           // why no response arrived; empty otherwise
    std::map<std::string, std::string> headers;  // names lower-cased; repeated headers joined by ", "
    std::string body;

    // The value of header `name`, matched without regard to case as HTTP defines; none when absent.
    std::optional<std::string> HeaderValue(std::string_view name) const;
    // Adds a received header, lower-casing its name and joining a repeat to the earlier value.
    void AddHeader(std::string_view name, std::string_view value);
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    virtual ~HttpClient() = default;
    // Starts a GET of `url`; `done` runs exactly once, always inside a later Poll, never inside Get.
    // It may start further requests. Requests still pending when the client is destroyed are
    // dropped without their callbacks.
    virtual void Get(const std::string& url, Callback done) = 0;
    // Advances every request without waiting and runs the callbacks of those that finished.
    virtual void Poll() = 0;
    virtual int Pending() const = 0;  // requests whose callback has not run yet
};

}  // namespace platform
