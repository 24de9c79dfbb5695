// The game's HTTP client against a server on 127.0.0.1: responses in each of HTTP's framings,
// redirects, failures of every kind a server can cause, Poll that never waits, and requests
// held until the window lets them start.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "tests/common/TestHttpServer.h"
#include "platform/TlsHttpClient.h"

namespace {

using platform::HttpResponse;
using platform::TlsHttpClient;

// Polls as a frame loop would until `done` holds; false after ten seconds.
template <typename Done>
bool PollUntil(TlsHttpClient& client, Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested before the first Poll, so one that already holds returns true
    // without polling. Callbacks run inside Poll on this thread, which is why `done` can read
    // plain locals that they set.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// One GET, polled to its end.
HttpResponse Fetch(TlsHttpClient& client, const std::string& url) {
    std::optional<HttpResponse> response;
    client.Get(url, [&](const HttpResponse& r) { response = r; });
    // EXPECT is used because ASSERT cannot return from a function with a result; after a timeout
    // the caller gets a default response and its own checks go on.
    EXPECT_TRUE(PollUntil(client, [&] { return response.has_value(); })) << url;
    // This counts the client's other requests too, so Fetch suits a client with nothing else
    // waiting.
    EXPECT_EQ(client.Pending(), 0);
    return response.value_or(HttpResponse{});
}

// Header names are stored in lower case and looked up in any case. The map itself is case
// sensitive, so code that goes around HeaderValue has to use the lower-case name.
TEST(TlsHttpClientTest, DeliversStatusHeadersAndBody) {
    TestHttpServer server({{"/time",
                            {HttpReply(200,
                                       "Date: Wed, 21 Oct 2015 07:28:00 GMT\r\n"
                                       "X-Quorvane-Test: first\r\nx-quorvane-test: second\r\n",
                                       "the body")}}});
    TlsHttpClient client;
    const HttpResponse response = Fetch(client, server.Url("/time"));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.error, "");
    EXPECT_EQ(response.body, "the body");
    EXPECT_EQ(response.HeaderValue("DATE"), "Wed, 21 Oct 2015 07:28:00 GMT");
    EXPECT_EQ(response.HeaderValue("date"), "Wed, 21 Oct 2015 07:28:00 GMT");
    // Two headers whose names differ just in case count as one, their values joined with a comma
    // and a space in the order they arrived.
    EXPECT_EQ(response.HeaderValue("X-QUORVANE-test"), "first, second");
    // A header that was not sent gives nullopt, which callers can tell from one sent with an empty
    // value.
    EXPECT_EQ(response.HeaderValue("X-Missing"), std::nullopt);
    EXPECT_TRUE(response.headers.contains("x-quorvane-test"));
    EXPECT_FALSE(response.headers.contains("X-Quorvane-Test"));
}

// An empty `error` means that a response arrived, whatever its status. Callers therefore have to
// look at `status` as well before they take the body for what they asked for.
TEST(TlsHttpClientTest, AnHttpErrorIsStillAResponse) {
    TestHttpServer server(
        {{"/gone", {HttpReply(404, "Date: Wed, 21 Oct 2015 07:28:00 GMT\r\n", "nothing here")}}});
    TlsHttpClient client;
    const HttpResponse response = Fetch(client, server.Url("/gone"));
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.error, "");
    EXPECT_EQ(response.body, "nothing here");
    EXPECT_TRUE(response.HeaderValue("date").has_value());
}

TEST(TlsHttpClientTest, FollowsARedirectAndKeepsTheLastHeaders) {
    TestHttpServer server({{"/old", {HttpReply(302, "Location: /new\r\nX-Hop: old\r\n", "")}},
                           {"/new", {HttpReply(200, "X-Hop: new\r\n", "arrived")}}});
    TlsHttpClient client;
    const HttpResponse response = Fetch(client, server.Url("/old"));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "arrived");
    EXPECT_EQ(response.HeaderValue("x-hop"), "new");
    // The headers of the earlier hop are dropped, not merged: X-Hop reads "new" rather than "old,
    // new", and the first reply's Location is gone.
    EXPECT_FALSE(response.HeaderValue("location").has_value());
}

TEST(TlsHttpClientTest, ARefusedConnectionReportsAFailure) {
    TlsHttpClient client;
    const int port = ClosedPort();
    const HttpResponse response = Fetch(client, "http://127.0.0.1:" + std::to_string(port) + "/");
    // Status 0 stands for no usable response; the reason is then in `error`, which here names
    // host, port and the system's own message.
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error.find("cannot connect to 127.0.0.1 port " + std::to_string(port) + ": Connection refused"),
              std::string::npos)
        << response.error;
    EXPECT_TRUE(response.headers.empty());
}

// Get does not call back even when it can refuse an address at once. The failure is queued, counts
// as pending and is delivered by the next Poll, so a caller can finish its own set-up after Get
// returns.
TEST(TlsHttpClientTest, OtherSchemesFailOnTheNextPoll) {
    for (const char* url :
         {"ftp://127.0.0.1/file", "file:///etc/passwd", "gopher://127.0.0.1/", "127.0.0.1/x", ""}) {
        SCOPED_TRACE(url);
        TlsHttpClient client;
        std::optional<HttpResponse> response;
        client.Get(url, [&](const HttpResponse& r) { response = r; });
        EXPECT_FALSE(response.has_value()) << "the callback ran inside Get";
        EXPECT_EQ(client.Pending(), 1);
        client.Poll();
        ASSERT_TRUE(response.has_value());
        EXPECT_EQ(response->status, 0);
        EXPECT_NE(response->error.find("only http:// and https://"), std::string::npos) << response->error;
        EXPECT_EQ(client.Pending(), 0);
    }
}

TEST(TlsHttpClientTest, SchemesMatchWithoutRegardToCase) {
    TestHttpServer server({{"/", {HttpReply(200, "", "ok")}}});
    TlsHttpClient client;
    const std::string url = server.Url("/");
    EXPECT_EQ(Fetch(client, "HTTP" + url.substr(4)).status, 200);
}

TEST(TlsHttpClientTest, PollReturnsWhileTheServerIsSlow) {
    TestHttpServer server({{"/slow", {HttpReply(200, "", "late"), /*hold=*/true}}});
    TlsHttpClient client;
    std::optional<HttpResponse> response;
    client.Get(server.Url("/slow"), [&](const HttpResponse& r) { response = r; });
    // Waiting for the request to reach the server makes sure that the polls below run while a
    // reply is really outstanding, not before the connection is made.
    ASSERT_TRUE(PollUntil(client, [&] { return server.Requests() == 1; }));  // the server holds the request
    // The reply is released after this loop, so a Poll that waited for it would hold the loop up
    // and then fail these checks.
    for (int frame = 0; frame < 20; ++frame) {
        client.Poll();
        EXPECT_FALSE(response.has_value());
        EXPECT_EQ(client.Pending(), 1);
    }
    server.Release();
    ASSERT_TRUE(PollUntil(client, [&] { return response.has_value(); }));
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, "late");
}

// The cap applies to both replies, each 1000 bytes against a limit of 100. What was read before
// the failure is not handed over: the body is empty and the status 0.
TEST(TlsHttpClientTest, ABodyPastTheCapFails) {
    const std::string big(1000, 'b');
    TestHttpServer server(
        {{"/sized", {HttpReply(200, "", big)}}, {"/unsized", {HttpReply(200, "", big, false)}}});
    TlsHttpClient client(TlsHttpClient::Options{.maxBodyBytes = 100});
    for (const char* path : {"/sized", "/unsized"}) {
        SCOPED_TRACE(path);
        const HttpResponse response = Fetch(client, server.Url(path));
        EXPECT_EQ(response.status, 0);
        EXPECT_EQ(response.body, "");
        EXPECT_NE(response.error.find("larger than 100 bytes"), std::string::npos) << response.error;
    }
    // The limit is inclusive: a body of exactly 1000 bytes passes a cap of 1000.
    TlsHttpClient roomy(TlsHttpClient::Options{.maxBodyBytes = 1000});
    EXPECT_EQ(Fetch(roomy, server.Url("/unsized")).body, big);
}

// The inner Get runs while Poll is still delivering the first response, so the client must cope
// with its requests being added to in the middle of a callback. Both callbacks hold references,
// and `client` and `bodies` outlive the polling.
TEST(TlsHttpClientTest, ACallbackCanStartTheNextRequest) {
    TestHttpServer server({{"/a", {HttpReply(200, "", "first")}}, {"/b", {HttpReply(200, "", "second")}}});
    TlsHttpClient client;
    std::vector<std::string> bodies;
    client.Get(server.Url("/a"), [&](const HttpResponse& first) {
        bodies.push_back(first.body);
        client.Get(server.Url("/b"), [&](const HttpResponse& second) { bodies.push_back(second.body); });
    });
    ASSERT_TRUE(PollUntil(client, [&] { return bodies.size() == 2; }));
    EXPECT_EQ(bodies, (std::vector<std::string>{"first", "second"}));
}

// Two kinds of pending work are dropped here: a request the server has already received and a
// refusal that has not been delivered. Neither callback may run from the destructor, since what it
// captured could be gone by then.
TEST(TlsHttpClientTest, DestroyingTheClientDropsPendingRequests) {
    TestHttpServer server({{"/slow", {HttpReply(200, "", "late"), /*hold=*/true}}});
    bool called = false;
    {
        TlsHttpClient client;
        client.Get(server.Url("/slow"), [&](const HttpResponse&) { called = true; });
        ASSERT_TRUE(PollUntil(client, [&] { return server.Requests() == 1; }));
        client.Get("ftp://127.0.0.1/",
                   [&](const HttpResponse&) { called = true; });  // its failure waits for a Poll
        EXPECT_EQ(client.Pending(), 2);
    }
    // Checked after the inner scope, so a callback made by the destructor would be caught as well.
    EXPECT_FALSE(called);
    server.Release();
}

// A reply written out whole, for framings and faults HttpReply does not make.
CannedReply Raw(std::string raw) { return CannedReply{std::move(raw)}; }

TEST(TlsHttpClientTest, ReadsEveryFramingOfABody) {
    TestHttpServer server({
        {"/chunked",
         Raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
             "4\r\nthe \r\n5;name=value\r\nchunk\r\n1\r\ny\r\n0\r\nX-Trailer: t\r\n\r\n")},
        {"/to-close", Raw("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nuntil the end")},
        {"/empty", Raw("HTTP/1.1 204 No Content\r\nDate: Wed, 21 Oct 2015 07:28:00 GMT\r\n\r\n")},
        {"/continue", Raw("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok")},
    });
    TlsHttpClient client;
    // The sizes 4, 5 and 1 give "the ", "chunk" and "y". The ";name=value" after the second size
    // is skipped, size 0 ends the body, and the trailer after it does not become part of the text.
    EXPECT_EQ(Fetch(client, server.Url("/chunked")).body, "the chunky");
    // With neither a length nor chunks, the server's close marks the end of the body, so here a
    // close is success and not a cut-off reply.
    EXPECT_EQ(Fetch(client, server.Url("/to-close")).body, "until the end");
    // A 204 has no body by definition, so the missing length must not be taken for a reply that
    // broke off.
    const HttpResponse empty = Fetch(client, server.Url("/empty"));
    EXPECT_EQ(empty.status, 204);
    EXPECT_EQ(empty.error, "");
    EXPECT_TRUE(empty.HeaderValue("date").has_value());
    // The 100 is an interim answer: the client reads past it and reports the 200 that follows on
    // the same connection.
    const HttpResponse continued = Fetch(client, server.Url("/continue"));
    EXPECT_EQ(continued.status, 200);
    EXPECT_EQ(continued.body, "ok");
}

TEST(TlsHttpClientTest, SendsAPlainGetThatAsksForNoCompression) {
    // The server answers with what it was sent, so the test reads the request's head.
    TestHttpServer server({{"/?q=1", {HttpReply(200, "", "ok")}}});
    TlsHttpClient client;
    // The fragment stays with the client. The route is "/?q=1", so sending "#fragment" along would
    // miss it.
    EXPECT_EQ(Fetch(client, server.Url("/?q=1#fragment")).status, 200);
    const std::string head = server.LastRequest();
    // Searching backwards from position 0 can match just at the start, so this checks that the
    // head begins with the request line.
    EXPECT_EQ(head.rfind("GET /?q=1 HTTP/1.1\r\n", 0), 0u) << head;
    EXPECT_NE(head.find("\r\nHost: 127.0.0.1:"), std::string::npos) << head;
    EXPECT_NE(head.find("\r\nUser-Agent: quorvane\r\n"), std::string::npos) << head;
    EXPECT_NE(head.find("\r\nConnection: close\r\n"), std::string::npos) << head;
    // A server that is not told of any accepted encoding can be expected to send the body as it
    // is, which is the form the tests compare.
    EXPECT_EQ(head.find("Accept-Encoding"), std::string::npos) << head;
}

struct BrokenAnswer {
    const char* name;
    // This is a std::string because one case holds a zero byte, at which a plain C string would
    // end; that case gives its length, 10, explicitly.
    std::string raw;
    const char* why;  // part of the error
};

TEST(TlsHttpClientTest, AServerThatBreaksTheProtocolFailsOnOneLine) {
    // The cut-short cases promise more than they send: 100 bytes against the 9 of "only this", a
    // head without its blank line, and a chunk of hexadecimal 10, which is 16 bytes, with 3 sent.
    const BrokenAnswer cases[] = {
        {"garbage", "SSH-2.0-OpenSSH_9.2\r\n\r\n", "not an HTTP response"},
        {"binary", std::string("\x16\x03\x01\x00\x05hello", 10), "not an HTTP response"},
        {"nothing", "", "closed the connection without answering"},
        {"cut short body", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly this", "closed before the response ended"},
        {"cut short head", "HTTP/1.1 200 OK\r\nDate: Wed", "closed before the response ended"},
        {"cut short chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\nabc", "closed before the response ended"},
        {"bad chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", "not a hexadecimal number"},
        {"bad length", "HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\n", "Content-Length is not a number"},
        {"switching", "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n\r\n", "switched to another protocol"},
    };
    std::map<std::string, CannedReply> routes;
    // The size is read before the new entry goes in, so the first case becomes "/0", the second
    // "/1" and so on. The loop below relies on these numbers matching the index in `cases`.
    for (const BrokenAnswer& c : cases) routes["/" + std::to_string(routes.size())] = Raw(c.raw);
    TestHttpServer server(routes);
    TlsHttpClient client;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const std::string url = server.Url("/" + std::to_string(i));
        const HttpResponse response = Fetch(client, url);
        EXPECT_EQ(response.status, 0);
        // The error starts with the method and the address that was asked for, so a line in a log
        // is enough to tell which request failed.
        EXPECT_EQ(response.error.rfind("GET " + url + ": ", 0), 0u) << response.error;
        EXPECT_NE(response.error.find(cases[i].why), std::string::npos) << response.error;
        EXPECT_EQ(response.error.find('\n'), std::string::npos) << response.error;
    }
}

TEST(TlsHttpClientTest, RedirectsStopAfterFiveAndOnlyLeadToHttp) {
    std::map<std::string, CannedReply> routes;
    for (int hop = 0; hop < 7; ++hop) {
        // The Location has no leading slash, so it is resolved against the current address: from
        // /hop2, "hop3" leads to /hop3. Hops 0 to 6 redirect and /hop7 ends the chain.
        routes["/hop" + std::to_string(hop)] = {HttpReply(302, "Location: hop" + std::to_string(hop + 1) + "\r\n", "")};
    }
    routes["/hop7"] = {HttpReply(200, "", "the end")};
    routes["/ftp"] = {HttpReply(301, "Location: ftp://127.0.0.1/file\r\n", "")};
    // A Location that is just a query keeps the path, giving /query?page=2.
    routes["/query"] = {HttpReply(307, "Location: ?page=2\r\n", "")};
    routes["/query?page=2"] = {HttpReply(200, "", "second page")};
    routes["/no-location"] = {HttpReply(302, "", "stays")};
    TestHttpServer server(routes);
    TlsHttpClient client;
    EXPECT_EQ(Fetch(client, server.Url("/hop2")).body, "the end") << "five redirects are followed";
    // Starting one hop earlier, the way to /hop7 takes six redirects, one over the limit, and the
    // request fails instead of returning the last redirect.
    const HttpResponse tooMany = Fetch(client, server.Url("/hop1"));
    EXPECT_EQ(tooMany.status, 0);
    EXPECT_NE(tooMany.error.find("more than 5 redirects"), std::string::npos) << tooMany.error;
    const HttpResponse ftp = Fetch(client, server.Url("/ftp"));
    EXPECT_EQ(ftp.status, 0);
    EXPECT_NE(ftp.error.find("not http:// or https://"), std::string::npos) << ftp.error;
    EXPECT_EQ(Fetch(client, server.Url("/query")).body, "second page");
    const HttpResponse stays = Fetch(client, server.Url("/no-location"));
    EXPECT_EQ(stays.status, 302) << "a redirect without a Location is the response";
    EXPECT_EQ(stays.body, "stays");
}

// The server takes the connection but holds its reply, so it is the total limit of 300 ms that
// ends the request, as the error text shows, and not the connect limit of 200 ms.
TEST(TlsHttpClientTest, AServerThatNeverAnswersTimesOut) {
    TestHttpServer server({{"/slow", {HttpReply(200, "", "late"), /*hold=*/true}}});
    TlsHttpClient client(TlsHttpClient::Options{.connectTimeoutMs = 200, .totalTimeoutMs = 300});
    const auto start = std::chrono::steady_clock::now();
    const HttpResponse response = Fetch(client, server.Url("/slow"));
    // Five seconds leaves a slow machine plenty of room above 300 ms, yet stays under the ten at
    // which PollUntil would give up by itself.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error.find("within 300 ms"), std::string::npos) << response.error;
    server.Release();
}

// A server that keeps the connection busy, a byte at a time, never lets the socket wait: the
// request still ends at its total timeout, by the worker itself.
TEST(TlsHttpClientTest, AServerTricklingBytesTimesOutToo) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    const int port = BindLoopback(listener);
    // Listening before the client exists means its connection is queued even if the thread has not
    // reached accept yet.
    listen(listener, 1);
    std::atomic<bool> stop{false};
    std::thread trickle([&] {
        const int connection = accept(listener, nullptr, nullptr);
        // The head gives no length, so the body runs until the close. As long as bytes keep coming
        // the response is unfinished, and the time limit alone can end it.
        const std::string head = "HTTP/1.1 200 OK\r\n\r\n";
        send(connection, head.data(), head.size(), MSG_NOSIGNAL);
        while (!stop && send(connection, "x", 1, MSG_NOSIGNAL) == 1) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        close(connection);
    });
    TlsHttpClient client(TlsHttpClient::Options{.connectTimeoutMs = 200, .totalTimeoutMs = 300});
    const HttpResponse response = Fetch(client, "http://127.0.0.1:" + std::to_string(port) + "/");
    // The flag is set before the join so that the thread leaves its loop even if its sends still
    // succeed; the loop also ends once a send to the departed client fails.
    stop = true;
    trickle.join();
    close(listener);
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error.find("no whole response from 127.0.0.1 port " + std::to_string(port) + " within 300 ms"),
              std::string::npos)
        << response.error;
}

// A window starts the network itself once its first frames are shown: until then requests wait.
TEST(TlsHttpClientTest, HeldForAnExplicitStartRequestsWaitUntilThen) {
    TestHttpServer server({{"/", {HttpReply(200, "", "ok")}}});
    TlsHttpClient::Options options;
    // With this off, Get still accepts requests but leaves them waiting until StartRequests is
    // called.
    options.startAtFirstRequest = false;
    TlsHttpClient client(options);
    std::optional<HttpResponse> got;
    client.Get(server.Url("/"), [&](const HttpResponse& r) { got = r; });
    std::optional<HttpResponse> refused;
    client.Get("ftp://127.0.0.1/", [&](const HttpResponse& r) { refused = r; });
    // These polls deliver the refusal of the ftp address, while the http request stays queued and
    // nothing reaches the server. The one still pending below is that request.
    for (int frame = 0; frame < 20; ++frame) client.Poll();
    EXPECT_TRUE(refused.has_value()) << "a refused address needs no network";
    EXPECT_FALSE(got.has_value());
    EXPECT_EQ(server.Requests(), 0);
    EXPECT_EQ(client.Pending(), 1);
    client.StartRequests();
    client.StartRequests();  // a second call changes nothing
    ASSERT_TRUE(PollUntil(client, [&] { return got.has_value(); }));
    EXPECT_EQ(got->body, "ok");
    // One request after two StartRequests calls shows that the second did not send the queued
    // request again.
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_EQ(Fetch(client, server.Url("/")).body, "ok") << "and later requests start at once";
}

}  // namespace
