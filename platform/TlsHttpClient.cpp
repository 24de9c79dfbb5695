#include "platform/TlsHttpClient.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#if !defined(QV_NO_THREADS)
#include <thread>
#endif

#include "platform/HttpConnection.h"
#include "platform/HttpResponseParser.h"
#include "platform/Log.h"
#include "platform/Url.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int MAX_REDIRECTS = 5;
// Poll gives a request up this long after its total timeout, when its worker has not (a name
// lookup cannot be cut short): the worker's own message, which says more, comes first if it can.
constexpr auto GIVE_UP_GRACE = std::chrono::milliseconds(250);
constexpr std::size_t RECEIVE_BYTES = 16 * 1024;

bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::string Request(const Url& url) {
    return "GET " + url.target + " HTTP/1.1\r\nHost: " + url.HostHeader() +
           "\r\nUser-Agent: quorvane\r\nAccept: */*\r\nConnection: close\r\n\r\n";
}

}  // namespace

struct TlsHttpClient::Exchange {
    std::string url;
    long connectTimeoutMs;
    long totalTimeoutMs;
    std::size_t maxBodyBytes;
    std::shared_ptr<TlsConfig> tls;
    std::atomic<bool> abandoned{false};  // the client gave the request up: nobody reads the answer
    std::atomic<bool> done{false};       // `response` is written and the worker has let go of it
    HttpResponse response;
    std::string noTls;  // why https cannot be used at all (no certificate authorities), if so

    // The whole request, redirects included, on the worker.
    void Run();
    // One GET of `url`; false with `why` set when it brings no response.
    bool Once(const Url& url, const HttpConnection::Limits& limits, HttpResponseParser& parser, std::string& why);
};

void TlsHttpClient::Exchange::Run() {
    const Clock::time_point start = Clock::now();
    HttpConnection::Limits limits;
    limits.doneBy = start + std::chrono::milliseconds(totalTimeoutMs);
    limits.abandoned = &abandoned;
    limits.connectTimeoutMs = connectTimeoutMs;
    limits.totalTimeoutMs = totalTimeoutMs;
    std::string why;
    std::optional<Url> url = Url::Parse(this->url, &why);
    for (int redirects = 0; url; ++redirects) {
        // Each connection, a redirect's too, has its own time to connect, within the whole's.
        limits.connectBy = std::min(limits.doneBy, Clock::now() + std::chrono::milliseconds(connectTimeoutMs));
        HttpResponseParser parser(maxBodyBytes);
        if (!Once(*url, limits, parser, why)) break;
        HttpResponse& got = parser.response();
        const std::optional<std::string> location = got.HeaderValue("location");
        if (!IsRedirect(got.status) || !location) {
            response = std::move(got);
            why.clear();
            break;
        }
        if (redirects == MAX_REDIRECTS) {
            why = "more than " + std::to_string(MAX_REDIRECTS) + " redirects";
            break;
        }
        url = url->Resolve(*location, &why);
    }
    if (!why.empty()) response.error = "GET " + this->url + ": " + why;
    done.store(true, std::memory_order_release);
}

bool TlsHttpClient::Exchange::Once(const Url& url, const HttpConnection::Limits& limits, HttpResponseParser& parser,
                                   std::string& why) {
    // The certificate authorities are read by the first https connection made, not before its
    // lookup: a player offline never pays for them.
    const std::unique_ptr<HttpConnection> connection = HttpConnection::Open(url, *tls, limits, why);
    if (!connection) {
        if (url.https && why == tls->Failure()) noTls = why;  // no https request can be made at all
        return false;
    }
    if (!connection->Send(Request(url), why)) return false;
    std::string buffer(RECEIVE_BYTES, '\0');
    while (parser.state() == HttpResponseParser::State::MORE) {
        const long n = connection->Receive(buffer.data(), buffer.size(), why);
        if (n < 0) return false;
        if (n == 0) {
            parser.Finish();
        } else {
            parser.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
        }
    }
    if (parser.state() == HttpResponseParser::State::DONE) return true;
    why = parser.tooLarge() ? parser.error() : "the answer of " + url.host + " port " + std::to_string(url.port) + ": " + parser.error();
    return false;
}

TlsHttpClient::TlsHttpClient() : TlsHttpClient(Options{}) {}

TlsHttpClient::TlsHttpClient(Options options)
    : options_(std::move(options)), tls_(std::make_shared<TlsConfig>(options_.caFile)), started_(options_.startAtFirstRequest) {}

TlsHttpClient::~TlsHttpClient() {
    for (Running& r : running_) r.exchange->abandoned = true;
}

void TlsHttpClient::StartRequests() {
    if (started_) return;
    started_ = true;
    std::vector<Held> held;
    held.swap(held_);
    for (Held& h : held) Start(h.url, std::move(h.done));
}

void TlsHttpClient::Fail(const std::string& url, Callback done, const std::string& why) {
    HttpResponse response;
    response.error = "GET " + url + ": " + why;
    finished_.emplace_back(std::move(done), std::move(response));
}

void TlsHttpClient::Get(const std::string& url, Callback done) {
    std::string why;
    if (!Url::Parse(url, &why)) return Fail(url, std::move(done), why);
    if (!started_) {
        held_.push_back({url, std::move(done)});
        return;
    }
    Start(url, std::move(done));
}

void TlsHttpClient::Start(const std::string& url, Callback done) {
    auto exchange = std::make_shared<Exchange>();
    exchange->url = url;
    exchange->connectTimeoutMs = options_.connectTimeoutMs;
    exchange->totalTimeoutMs = options_.totalTimeoutMs;
    exchange->maxBodyBytes = options_.maxBodyBytes;
    exchange->tls = tls_;
#if !defined(QV_NO_THREADS)
    try {
        // Detached: the worker keeps its exchange alive by itself, and the client never waits for it.
        std::thread([exchange] { exchange->Run(); }).detach();
    } catch (const std::system_error& e) {
        return Fail(url, std::move(done), std::string("cannot start a network thread: ") + e.what());
    }
#endif
    const auto giveUpAt = Clock::now() + std::chrono::milliseconds(options_.totalTimeoutMs) + GIVE_UP_GRACE;
    running_.push_back({std::move(exchange), std::move(done), giveUpAt});
}

void TlsHttpClient::Poll() {
    const Clock::time_point now = Clock::now();
    for (auto it = running_.begin(); it != running_.end();) {
        Exchange& e = *it->exchange;
#if defined(QV_NO_THREADS)
        // A build without threads makes its requests here, this Poll waiting for each.
        if (!e.done.load()) e.Run();
#endif
        if (e.done.load(std::memory_order_acquire)) {
            // Every https request fails the same way then: said once, not every half second.
            if (!e.noTls.empty() && !toldNoTls_) LogLine("https unavailable: " + e.noTls);
            toldNoTls_ = toldNoTls_ || !e.noTls.empty();
            finished_.emplace_back(std::move(it->done), std::move(e.response));
        } else if (now > it->giveUpAt) {
            e.abandoned = true;
            Fail(e.url, std::move(it->done), "no whole response within " + std::to_string(e.totalTimeoutMs) + " ms");
        } else {
            ++it;
            continue;
        }
        it = running_.erase(it);
    }
    // Callbacks may start requests, which land in the emptied lists and finish in a later Poll.
    std::vector<std::pair<Callback, HttpResponse>> ready;
    ready.swap(finished_);
    for (auto& [done, response] : ready) {
        if (done) done(response);
    }
}

}  // namespace platform
