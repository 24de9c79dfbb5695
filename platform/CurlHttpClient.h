// The game's HTTP client: libcurl's multi interface, advanced by Poll without ever waiting.
// Only http:// and https:// addresses (any other fails through its callback on the next Poll);
// TLS peers and host names verified; redirects followed (at most 5, to http or https only). A
// request fails when it has no connection after `connectTimeoutMs`, is not done after
// `totalTimeoutMs`, or its body grows past `maxBodyBytes`. Destroying the client abandons every
// unfinished transfer and name lookup at once: quitting never waits on the network.
//
// libcurl is opened on a thread of the client's own, started by the first request, so the game's
// start never waits for it: not before main() (as a linked library would), and not in the
// window's set-up either, whose own loading of libraries would queue behind ours (the dynamic
// loader opens one library at a time) if ours began when the client is made. Requests made
// before the library is ready wait in a queue and start on the first Poll after; Poll never waits
// for the loading. A window starts the loading itself once its first frame is on screen
// (`loadAtFirstRequest` false): begun during the first frame, the loader's mapping of two dozen
// libraries and the frame's own first touches of memory wait on each other. When the library
// cannot be loaded, every request fails through its callback with the reason ("no network
// library: ...").
#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#if !defined(QV_NO_THREADS)
#include <thread>
#endif
#include <utility>
#include <vector>

#include "platform/HttpClient.h"

namespace platform {

class CurlLibrary;

class CurlHttpClient final : public HttpClient {
public:
    struct Options {
        long connectTimeoutMs = 10'000;
        long totalTimeoutMs = 20'000;
        std::size_t maxBodyBytes = 1 << 20;
        // false: the library opens only when StartLoading is called, requests waiting until it
        // has (a window opens it once its first frame is on screen, out of that frame's way).
        bool loadAtFirstRequest = true;
    };
    // Opens the library; runs once, on the loader thread, and returns it loaded or not.
    using Loader = std::function<std::unique_ptr<CurlLibrary>()>;

    CurlHttpClient();
    explicit CurlHttpClient(Options options);
    // With libcurl opened from `library` (a name as the dynamic loader looks it up).
    CurlHttpClient(Options options, const std::string& library);
    // With the library made by `load` (tests hold the loading back with it).
    CurlHttpClient(Options options, Loader load);
    // Waits for a loading still under way (it cannot be cut short; a few milliseconds), then drops
    // every request without its callback.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    // Begins opening the library on the loader thread, unless that has begun already.
    void StartLoading();
    void Get(const std::string& url, Callback done) override;
    void Poll() override;
    int Pending() const override {
        return static_cast<int>(queued_.size() + transfers_.size() + finished_.size());
    }

private:
    struct Transfer;
    struct Queued {
        std::string url;
        Callback done;
    };
    bool LibraryKnown();  // false while loading; the first time after, takes up its outcome
    void Start(const std::string& url, Callback done);
    void Fail(const std::string& url, Callback done, const std::string& why);  // reported on the next Poll

    Options options_;
    Loader load_;
    bool loading_ = false;  // the loader has been started
    // Written by the loader thread, then `loaded_` set; read here only after seeing `loaded_`.
    std::unique_ptr<CurlLibrary> library_;
    std::atomic<bool> loaded_{false};
    bool known_ = false;    // this thread has taken up `library_`
    std::string unusable_;  // why requests fail, once the library is known to be unusable
#if !defined(QV_NO_THREADS)
    std::thread loader_;  // a build without threads loads in the first request instead
#endif
    void* multi_ = nullptr;                                    // the CURLM handle
    std::vector<Queued> queued_;                               // waiting for the library
    std::vector<std::unique_ptr<Transfer>> transfers_;         // running in multi_
    std::vector<std::pair<Callback, HttpResponse>> finished_;  // waiting for Poll to run the callback
};

}  // namespace platform
