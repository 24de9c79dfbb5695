/*
 * Turns requests into finished responses in stages, each with its own list: Get checks the address
 * and queues the request while libcurl is loading, Start hands it to the multi handle, and Poll
 * moves the transfer along, collects its result and runs the callback. Failures found on the way
 * skip ahead to the finished list, so they too are reported from Poll. The loader thread shares
 * only the library pointer and its atomic flag with the rest; the lists have no lock, so Get and
 * Poll belong on one thread.
 */
#include "platform/CurlHttpClient.h"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <exception>
#include <system_error>

#include "platform/CurlLibrary.h"
#include "platform/Log.h"

namespace platform {

namespace {

bool HasHttpScheme(const std::string& url) {
    return strncasecmp(url.c_str(), "http://", 7) == 0 || strncasecmp(url.c_str(), "https://", 8) == 0;
}

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

}  // namespace

// libcurl keeps raw pointers to this object as write target and error buffer, so it is held by
// unique_ptr: its address stays put while transfers_ grows or shrinks, and it must outlive its
// easy handle.
struct CurlHttpClient::Transfer {
    CURL* easy = nullptr;
    std::string url;
    Callback done;
    HttpResponse response;
    std::size_t maxBodyBytes = 0;
    // Set when the write callback refuses data, since libcurl then reports only a general write
    // error and Poll needs the real cause.
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
};

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(Options options) : CurlHttpClient(options, CurlLibrary::DefaultName()) {}

// The name is captured by value because the loader runs later, when the caller's string may be
// gone.
CurlHttpClient::CurlHttpClient(Options options, const std::string& library)
    : CurlHttpClient(options, [library] { return CurlLibrary::Load(library); }) {}

CurlHttpClient::CurlHttpClient(Options options, Loader load) : options_(options), load_(std::move(load)) {}

void CurlHttpClient::StartLoading() {
    if (loading_) return;
    loading_ = true;
    auto run = [this] {
        // An exception that left a thread's function would end the process, so it becomes a null
        // library here.
        try {
            library_ = load_();
        } catch (const std::exception&) {
            library_.reset();  // reported as no library at all
        }
        // The release store pairs with the acquire load in LibraryKnown: a thread that sees true
        // also sees the finished write to library_.
        loaded_.store(true, std::memory_order_release);
    };
#if defined(QV_NO_THREADS)
    run();  // a build without threads loads here, as a linked library would have been
#else
    try {
        loader_ = std::thread(run);
    } catch (const std::system_error&) {
        run();  // no thread to spare: load here, as a linked library would have been
    }
#endif
}

CurlHttpClient::~CurlHttpClient() {
#if !defined(QV_NO_THREADS)
    // The loader writes through `this`, so it has to end before the members go.
    if (loader_.joinable()) loader_.join();
#endif
    // Without a multi handle no transfer was ever added, and library_ may be null, so it is not
    // touched.
    if (!multi_) return;
    const CurlLibrary::Functions& curl = library_->functions();
    for (auto& transfer : transfers_) {
        curl.multi_remove_handle(Multi(multi_), transfer->easy);
        curl.easy_cleanup(transfer->easy);
    }
    curl.multi_cleanup(Multi(multi_));
}

// True means the loading has ended, not that it succeeded: after a failure multi_ stays null and
// unusable_ holds the reason, which Start passes to each request.
bool CurlHttpClient::LibraryKnown() {
    if (known_) return true;
    if (!loaded_.load(std::memory_order_acquire)) return false;
    known_ = true;
    if (!library_ || !library_->ok()) {
        unusable_ = "no network library: " + (library_ ? library_->error() : std::string("none was loaded"));
    } else if (!(multi_ = library_->functions().multi_init())) {
        unusable_ = "libcurl cannot start a transfer";
    }
    if (!unusable_.empty()) LogLine("network unavailable: " + unusable_);  // once per client
    // The requests made while loading start (or fail) now, in the order they were made.
    std::vector<Queued> queued;
    queued.swap(queued_);
    for (Queued& q : queued) Start(q.url, std::move(q.done));
    return true;
}

// Only stores the result, so a caller of Get is never re-entered by its own callback before Get
// returns.
void CurlHttpClient::Fail(const std::string& url, Callback done, const std::string& why) {
    HttpResponse response;
    response.error = "GET " + url + ": " + why;
    finished_.emplace_back(std::move(done), std::move(response));
}

void CurlHttpClient::Get(const std::string& url, Callback done) {
    if (!HasHttpScheme(url))
        return Fail(url, std::move(done), "only http:// and https:// addresses are allowed");
    if (options_.loadAtFirstRequest) StartLoading();
    // If this call is the one that takes up the library, it starts the queued requests first, so
    // the new one keeps its place behind them.
    if (!LibraryKnown()) {
        queued_.push_back({url, std::move(done)});
        return;
    }
    Start(url, std::move(done));
}

void CurlHttpClient::Start(const std::string& url, Callback done) {
    if (!multi_) return Fail(url, std::move(done), unusable_);
    const CurlLibrary::Functions& curl = library_->functions();
    CURL* easy = curl.easy_init();
    if (!easy) return Fail(url, std::move(done), "libcurl cannot start a transfer");

    auto transfer = std::make_unique<Transfer>();
    Transfer* t = transfer.get();
    t->easy = easy;
    t->url = url;
    t->done = std::move(done);
    t->maxBodyBytes = options_.maxBodyBytes;
    curl_write_callback writeBody = [](char* data, size_t size, size_t count, void* user) -> size_t {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        // Checked before appending, so the body never exceeds the cap: with the default of 1048576
        // bytes and 1048000 received, a block of 576 still fits and one of 577 is refused.
        if (t->response.body.size() + n > t->maxBodyBytes) {
            t->tooLarge = true;
            return 0;  // aborts the transfer
        }
        t->response.body.append(data, n);
        return n;
    };
    curl.easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
    curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
    // Refuses a body whose announced size is over the cap; the write callback covers a body that
    // comes without one.
    curl.easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBodyBytes));
    // Keeps libcurl from using signals for timeouts, which do not mix with several threads.
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075700
    // A name lookup still running when the game quits is abandoned, not waited for (a lookup
    // cannot be cut short, and one with no answering name server takes seconds).
    curl.easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
#endif
    curl.easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl.easy_setopt(easy, CURLOPT_USERAGENT, "quorvane");
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, t);
    curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
    if (curl.multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
        curl.easy_cleanup(easy);
        return Fail(url, std::move(t->done), "libcurl cannot start a transfer");
    }
    transfers_.push_back(std::move(transfer));
}

void CurlHttpClient::Poll() {
    // The result can be ignored: until the library is ready transfers_ is empty, and only
    // finished_ may hold something to report.
    LibraryKnown();
    if (!transfers_.empty()) {
        const CurlLibrary::Functions& curl = library_->functions();
        int running = 0;
        curl.multi_perform(Multi(multi_), &running);
        int left = 0;
        while (CURLMsg* message = curl.multi_info_read(Multi(multi_), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;  // `message` dies with the handle's removal
            const CURLcode result = message->data.result;
            auto it = std::find_if(transfers_.begin(), transfers_.end(),
                                   [easy](auto& t) { return t->easy == easy; });
            Transfer& t = **it;
            // An HTTP error status such as 404 also arrives here, because libcurl is not told to
            // fail on it; the callback sees it in the response's status.
            if (result == CURLE_OK) {
                long status = 0;
                curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
                t.response.status = static_cast<int>(status);
                // The headers of the last response only, after any redirects.
                for (curl_header* h = nullptr; (h = curl.easy_nextheader(easy, CURLH_HEADER, -1, h));) {
                    t.response.AddHeader(h->name, h->value);
                }
                finished_.emplace_back(std::move(t.done), std::move(t.response));
            } else if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
                Fail(t.url, std::move(t.done),
                     "the response is larger than " + std::to_string(t.maxBodyBytes) + " bytes");
            } else {
                Fail(t.url, std::move(t.done), t.error[0] ? t.error : curl.easy_strerror(result));
            }
            // The handle leaves the multi handle, then is freed, and only then is the Transfer
            // erased, because the handle still points into it. `t` is invalid after the erase.
            curl.multi_remove_handle(Multi(multi_), easy);
            curl.easy_cleanup(easy);
            transfers_.erase(it);
        }
    }
    // Callbacks may start requests, which land in the emptied lists and finish in a later Poll.
    std::vector<std::pair<Callback, HttpResponse>> ready;
    ready.swap(finished_);
    for (auto& [done, response] : ready) {
        if (done) done(response);
    }
}

}  // namespace platform
