#include "platform/CurlHttpClient.h"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>

namespace platform {

namespace {

bool HasHttpScheme(const std::string& url) {
    return strncasecmp(url.c_str(), "http://", 7) == 0 || strncasecmp(url.c_str(), "https://", 8) == 0;
}

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

}  // namespace

struct CurlHttpClient::Transfer {
    CURL* easy = nullptr;
    std::string url;
    Callback done;
    HttpResponse response;
    std::size_t maxBodyBytes = 0;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
};

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(Options options) : options_(options) {
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (curlReady) multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    for (auto& transfer : transfers_) {
        curl_multi_remove_handle(Multi(multi_), transfer->easy);
        curl_easy_cleanup(transfer->easy);
    }
    if (multi_) curl_multi_cleanup(Multi(multi_));
}

void CurlHttpClient::Fail(const std::string& url, Callback done, const std::string& why) {
    HttpResponse response;
    response.error = "GET " + url + ": " + why;
    finished_.emplace_back(std::move(done), std::move(response));
}

void CurlHttpClient::Get(const std::string& url, Callback done) {
    if (!HasHttpScheme(url))
        return Fail(url, std::move(done), "only http:// and https:// addresses are allowed");
    CURL* easy = multi_ ? curl_easy_init() : nullptr;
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
        if (t->response.body.size() + n > t->maxBodyBytes) {
            t->tooLarge = true;
            return 0;  // aborts the transfer
        }
        t->response.body.append(data, n);
        return n;
    };
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
#if LIBCURL_VERSION_NUM >= 0x075700
    // A name lookup still running (a slow or dead DNS server) must not hold up quitting the game.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
#endif
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A name lookup still running when the game quits is abandoned, not waited for (a lookup
    // cannot be cut short, and one with no answering name server takes seconds).
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "quorvane");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
    if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        return Fail(url, std::move(t->done), "libcurl cannot start a transfer");
    }
    transfers_.push_back(std::move(transfer));
}

void CurlHttpClient::Poll() {
    if (!transfers_.empty()) {
        int running = 0;
        curl_multi_perform(Multi(multi_), &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;  // `message` dies with the handle's removal
            const CURLcode result = message->data.result;
            auto it = std::find_if(transfers_.begin(), transfers_.end(),
                                   [easy](auto& t) { return t->easy == easy; });
            Transfer& t = **it;
            if (result == CURLE_OK) {
                long status = 0;
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
                t.response.status = static_cast<int>(status);
                // The headers of the last response only, after any redirects.
                for (curl_header* h = nullptr; (h = curl_easy_nextheader(easy, CURLH_HEADER, -1, h));) {
                    t.response.AddHeader(h->name, h->value);
                }
                finished_.emplace_back(std::move(t.done), std::move(t.response));
            } else if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
                Fail(t.url, std::move(t.done),
                     "the response is larger than " + std::to_string(t.maxBodyBytes) + " bytes");
            } else {
                Fail(t.url, std::move(t.done), t.error[0] ? t.error : curl_easy_strerror(result));
            }
            curl_multi_remove_handle(Multi(multi_), easy);
            curl_easy_cleanup(easy);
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
