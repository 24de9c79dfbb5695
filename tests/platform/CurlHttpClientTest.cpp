// The curl client against a server on 127.0.0.1: responses, failures, and Poll that never waits;
// and the loading of libcurl itself: requests made while it loads, a library that cannot be
// loaded, and a client destroyed before the loading is over.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "tests/common/TestHttpServer.h"
#include "platform/CurlHttpClient.h"
#include "platform/CurlLibrary.h"

namespace {

using platform::CurlHttpClient;
using platform::CurlLibrary;
using platform::HttpResponse;

// Polls as a frame loop would until `done` holds; false after ten seconds.
template <typename Done>
bool PollUntil(CurlHttpClient& client, Done done) {
    // The steady clock keeps the limit right even if the system time is changed during a run, and
    // the limit turns a lost response into a failed test instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested before the first Poll and again after each one, so a condition that
    // already holds returns true without polling at all.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        client.Poll();
        // The pause keeps the loop from taking a whole core and gives the server's and the
        // loader's threads time to run.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// One GET, polled to its end.
HttpResponse Fetch(CurlHttpClient& client, const std::string& url) {
    // The optional tells a callback that has not run yet from one that delivered a response with
    // nothing in it.
    std::optional<HttpResponse> response;
    client.Get(url, [&](const HttpResponse& r) { response = r; });
    EXPECT_TRUE(PollUntil(client, [&] { return response.has_value(); })) << url;
    // This holds only if the client had no other request outstanding, so call Fetch on an idle
    // client.
    EXPECT_EQ(client.Pending(), 0);
    // EXPECT_TRUE does not stop the test, so after a timeout this hands back a default response,
    // which the caller's own checks can report on, where value() would throw.
    return response.value_or(HttpResponse{});
}

// The server sends one header twice, with names that differ only in case. Both must end up in one
// entry, joined in the order received as "first, second", and HeaderValue must find it under any
// casing.
TEST(CurlHttpClientTest, DeliversStatusHeadersAndBody) {
    TestHttpServer server({{"/time",
                            {HttpReply(200,
                                       "Date: Wed, 21 Oct 2015 07:28:00 GMT\r\n"
                                       "X-Quorvane-Test: first\r\nx-quorvane-test: second\r\n",
                                       "the body")}}});
    CurlHttpClient client;
    const HttpResponse response = Fetch(client, server.Url("/time"));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.error, "");
    EXPECT_EQ(response.body, "the body");
    EXPECT_EQ(response.HeaderValue("DATE"), "Wed, 21 Oct 2015 07:28:00 GMT");
    EXPECT_EQ(response.HeaderValue("date"), "Wed, 21 Oct 2015 07:28:00 GMT");
    EXPECT_EQ(response.HeaderValue("X-QUORVANE-test"), "first, second");
    EXPECT_EQ(response.HeaderValue("X-Missing"), std::nullopt);
    // Looking into the map directly shows that the names are stored in lower case. Code that
    // searches the map without HeaderValue has to use lower-case names.
    EXPECT_TRUE(response.headers.contains("x-quorvane-test"));
    EXPECT_FALSE(response.headers.contains("X-Quorvane-Test"));
}

// The error text is kept for requests that got no usable response. A 404 did get one, so its
// status, headers and body arrive as usual and the error stays empty.
TEST(CurlHttpClientTest, AnHttpErrorIsStillAResponse) {
    TestHttpServer server(
        {{"/gone", {HttpReply(404, "Date: Wed, 21 Oct 2015 07:28:00 GMT\r\n", "nothing here")}}});
    CurlHttpClient client;
    const HttpResponse response = Fetch(client, server.Url("/gone"));
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.error, "");
    EXPECT_EQ(response.body, "nothing here");
    EXPECT_TRUE(response.HeaderValue("date").has_value());
}

// Both hops send X-Hop, and repeated headers are joined, so keeping the first hop's headers would
// give "old, new" here. Location comes from the first hop alone, so its absence shows that the
// whole first set was dropped.
TEST(CurlHttpClientTest, FollowsARedirectAndKeepsTheLastHeaders) {
    TestHttpServer server({{"/old", {HttpReply(302, "Location: /new\r\nX-Hop: old\r\n", "")}},
                           {"/new", {HttpReply(200, "X-Hop: new\r\n", "arrived")}}});
    CurlHttpClient client;
    const HttpResponse response = Fetch(client, server.Url("/old"));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "arrived");
    EXPECT_EQ(response.HeaderValue("x-hop"), "new");
    EXPECT_FALSE(response.HeaderValue("location").has_value());
}

TEST(CurlHttpClientTest, ARefusedConnectionReportsAFailure) {
    CurlHttpClient client;
    const HttpResponse response = Fetch(client, "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/");
    // Status 0 together with an error text is how a caller recognises a request that never got an
    // HTTP answer.
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error, "");
    EXPECT_TRUE(response.headers.empty());
}

TEST(CurlHttpClientTest, OtherSchemesFailOnTheNextPoll) {
    for (const char* url :
         {"ftp://127.0.0.1/file", "file:///etc/passwd", "gopher://127.0.0.1/", "127.0.0.1/x", ""}) {
        SCOPED_TRACE(url);
        // A new client for each address lets the Pending checks count from zero.
        CurlHttpClient client;
        std::optional<HttpResponse> response;
        client.Get(url, [&](const HttpResponse& r) { response = r; });
        // Get only queues the refusal and the next Poll delivers it, so a caller is never called
        // back while it is still inside its own call to Get.
        EXPECT_FALSE(response.has_value()) << "the callback ran inside Get";
        EXPECT_EQ(client.Pending(), 1);
        client.Poll();
        ASSERT_TRUE(response.has_value());
        EXPECT_EQ(response->status, 0);
        EXPECT_NE(response->error.find("only http:// and https://"), std::string::npos) << response->error;
        EXPECT_EQ(client.Pending(), 0);
    }
}

TEST(CurlHttpClientTest, SchemesMatchWithoutRegardToCase) {
    TestHttpServer server({{"/", {HttpReply(200, "", "ok")}}});
    CurlHttpClient client;
    const std::string url = server.Url("/");
    EXPECT_EQ(Fetch(client, "HTTP" + url.substr(4)).status, 200);
}

TEST(CurlHttpClientTest, PollReturnsWhileTheServerIsSlow) {
    TestHttpServer server({{"/slow", {HttpReply(200, "", "late"), /*hold=*/true}}});
    CurlHttpClient client;
    std::optional<HttpResponse> response;
    client.Get(server.Url("/slow"), [&](const HttpResponse& r) { response = r; });
    // Waiting until the server has counted the request makes sure that the polls below meet a
    // transfer really in flight, not one that has yet to connect.
    ASSERT_TRUE(PollUntil(client, [&] { return server.Requests() == 1; }));  // the server holds the request
    // Release comes only after this loop, so a Poll that waited for the reply would hold the test
    // up here.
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

TEST(CurlHttpClientTest, ABodyPastTheCapFails) {
    const std::string big(1000, 'b');
    TestHttpServer server(
        {{"/sized", {HttpReply(200, "", big)}}, {"/unsized", {HttpReply(200, "", big, false)}}});
    // The body is ten times the cap. Such a response must turn into a failure with status 0 and no
    // body, so that a caller never takes the first 100 bytes for the whole text.
    CurlHttpClient client(CurlHttpClient::Options{.maxBodyBytes = 100});
    for (const char* path : {"/sized", "/unsized"}) {
        SCOPED_TRACE(path);
        const HttpResponse response = Fetch(client, server.Url(path));
        EXPECT_EQ(response.status, 0);
        EXPECT_EQ(response.body, "");
        EXPECT_NE(response.error.find("larger than 100 bytes"), std::string::npos) << response.error;
    }
    // The cap is inclusive: a body of exactly 1000 bytes passes a limit of 1000.
    CurlHttpClient roomy(CurlHttpClient::Options{.maxBodyBytes = 1000});
    EXPECT_EQ(Fetch(roomy, server.Url("/unsized")).body, big);
}

// The second Get runs inside Poll, while the client is still delivering the first response, so the
// client has to cope with its requests growing during delivery. The order of the bodies is
// certain, because the second request does not exist until the first is answered.
TEST(CurlHttpClientTest, ACallbackCanStartTheNextRequest) {
    TestHttpServer server({{"/a", {HttpReply(200, "", "first")}}, {"/b", {HttpReply(200, "", "second")}}});
    CurlHttpClient client;
    std::vector<std::string> bodies;
    client.Get(server.Url("/a"), [&](const HttpResponse& first) {
        bodies.push_back(first.body);
        client.Get(server.Url("/b"), [&](const HttpResponse& second) { bodies.push_back(second.body); });
    });
    ASSERT_TRUE(PollUntil(client, [&] { return bodies.size() == 2; }));
    EXPECT_EQ(bodies, (std::vector<std::string>{"first", "second"}));
}

// Two kinds of pending request are left behind: one in flight, whose reply the server holds, and
// one already refused but not yet reported. The destructor must drop both without calling back,
// since a callback may refer to things its owner is tearing down.
TEST(CurlHttpClientTest, DestroyingTheClientDropsPendingRequests) {
    TestHttpServer server({{"/slow", {HttpReply(200, "", "late"), /*hold=*/true}}});
    bool called = false;
    {
        CurlHttpClient client;
        client.Get(server.Url("/slow"), [&](const HttpResponse&) { called = true; });
        ASSERT_TRUE(PollUntil(client, [&] { return server.Requests() == 1; }));
        client.Get("ftp://127.0.0.1/",
                   [&](const HttpResponse&) { called = true; });  // its failure waits for a Poll
        EXPECT_EQ(client.Pending(), 2);
    }
    EXPECT_FALSE(called);
    // Letting the reply go only now means that it could not have arrived while the client still
    // existed.
    server.Release();
}

// A loader that opens its library only once the test lets it go, so the test sees the client
// while it is still loading. It gives up waiting after ten seconds, so a client that waits for
// its loader fails the test instead of hanging it.
class HeldLoader {
public:
    // The returned function keeps a pointer to this object, so the HeldLoader must outlive the
    // client that runs it. The tests declare it before the client, which makes it the later of the
    // two to be destroyed. The library name is copied into the function.
    CurlHttpClient::Loader Loader(std::string library = CurlLibrary::DefaultName()) {
        return [this, library] {
            {
                std::unique_lock lock(mutex_);
                // The condition covers a Release that came before the wait began, which then
                // returns at once, and wake-ups without a cause. The result is ignored: after a
                // timeout the library is loaded all the same.
                released_.wait_for(lock, std::chrono::seconds(10), [&] { return release_; });
            }
            auto loaded = CurlLibrary::Load(library);
            // Set only after Load has returned, so true means that the attempt is over, whether or
            // not it succeeded.
            finished = true;
            return loaded;
        };
    }
    void Release() {
        {
            // Changing the flag under the mutex keeps the loader from missing the notification
            // between testing the flag and going to sleep.
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
    }
    // Atomic because the loader's thread writes it while the test's thread reads it.
    std::atomic<bool> finished{false};

private:
    std::mutex mutex_;
    std::condition_variable released_;
    // Guarded by mutex_ and never set back, so a loader that starts after Release does not wait.
    bool release_ = false;
};

TEST(CurlLibraryTest, TheBuildsLibraryLoads) {
    const auto library = CurlLibrary::Load(CurlLibrary::DefaultName());
    ASSERT_TRUE(library->ok()) << library->error();
    EXPECT_EQ(library->error(), "");
    EXPECT_NE(library->functions().easy_init, nullptr);
    EXPECT_NE(library->functions().multi_cleanup, nullptr);
    const auto again = CurlLibrary::Load(CurlLibrary::DefaultName());
    ASSERT_TRUE(again->ok()) << again->error();
    // The first library object is still alive here, so equal function addresses show that both
    // loads share one copy of the library.
    EXPECT_EQ(again->functions().easy_init, library->functions().easy_init) << "the same library, opened twice";
}

struct UnusableLibrary {
    const char* name;
    const char* why;  // part of the reason given
};

// The first two reasons follow the wording of glibc's dynamic loader. They cover a file that
// cannot be found and a library that opens but lacks the needed functions.
const UnusableLibrary UNUSABLE[] = {
    {"libcurl-does-not-exist.so", "libcurl-does-not-exist.so: cannot open shared object file"},
    {"libm.so.6", "undefined symbol: curl_global_init"},  // a library, but not libcurl
    {"", "no library name given"},
};

TEST(CurlLibraryTest, ALibraryThatCannotBeUsedSaysWhyOnOneLine) {
    for (const UnusableLibrary& c : UNUSABLE) {
        SCOPED_TRACE(c.name);
        const auto library = CurlLibrary::Load(c.name);
        EXPECT_FALSE(library->ok());
        EXPECT_NE(library->error().find(c.why), std::string::npos) << library->error();
        EXPECT_EQ(library->error().find('\n'), std::string::npos) << library->error();
        // Even libm.so.6, which does open, must leave these pointers null, so that a failed load
        // cannot be taken for a usable one.
        EXPECT_EQ(library->functions().easy_init, nullptr);
        EXPECT_EQ(library->functions().easy_setopt, nullptr);
    }
}

TEST(CurlLoadingTest, TheLibraryIsOpenedByTheFirstRequestOnly) {
    // Atomic because the client may run the loader on a thread of its own.
    std::atomic<int> loads{0};
    CurlHttpClient client({}, [&] {
        ++loads;
        return CurlLibrary::Load(CurlLibrary::DefaultName());
    });
    // Neither idle polls nor a request refused for its scheme may open the library. The first http
    // request does, and the second reuses it, so the count ends at 1.
    for (int frame = 0; frame < 5; ++frame) client.Poll();
    std::optional<HttpResponse> refused;
    client.Get("ftp://127.0.0.1/", [&](const HttpResponse& r) { refused = r; });
    client.Poll();
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(loads, 0) << "nothing asked for the network yet";

    TestHttpServer server({{"/", {HttpReply(200, "", "ok")}}});
    EXPECT_EQ(Fetch(client, server.Url("/")).body, "ok");
    EXPECT_EQ(Fetch(client, server.Url("/")).body, "ok");
    EXPECT_EQ(loads, 1);
}

// A window opens the library itself once its first frame is shown: until then requests wait.
TEST(CurlLoadingTest, HeldForAnExplicitStartRequestsWaitUntilThen) {
    TestHttpServer server({{"/", {HttpReply(200, "", "ok")}}});
    std::atomic<int> loads{0};
    CurlHttpClient::Options options;
    // With this off, Get only queues the request, and nothing is opened until StartLoading.
    options.loadAtFirstRequest = false;
    CurlHttpClient client(options, [&] {
        ++loads;
        return CurlLibrary::Load(CurlLibrary::DefaultName());
    });
    std::optional<HttpResponse> got;
    client.Get(server.Url("/"), [&](const HttpResponse& r) { got = r; });
    for (int frame = 0; frame < 20; ++frame) client.Poll();
    EXPECT_FALSE(got.has_value());
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(client.Pending(), 1);
    client.StartLoading();
    client.StartLoading();  // a second call changes nothing
    ASSERT_TRUE(PollUntil(client, [&] { return got.has_value(); }));
    EXPECT_EQ(got->body, "ok");
    EXPECT_EQ(loads, 1);
}

TEST(CurlLoadingTest, RequestsMadeWhileTheLibraryLoadsWaitAndAreServedOnceItHas) {
#if defined(QV_NO_THREADS)
    // In such a build the held loader would run inside Get, on the same thread that calls Release
    // further down, so it would sit out its full ten seconds. GTEST_SKIP returns from the test
    // before that.
    GTEST_SKIP() << "a build without threads loads the library in the first request: there is no loading to wait through";
#endif
    TestHttpServer server({{"/a", {HttpReply(200, "", "first")}}, {"/b", {HttpReply(200, "", "second")}}});
    HeldLoader held;
    CurlHttpClient client({}, held.Loader());
    std::vector<std::string> bodies;
    client.Get(server.Url("/a"), [&](const HttpResponse& r) { bodies.push_back(r.body); });
    client.Get(server.Url("/b"), [&](const HttpResponse& r) { bodies.push_back(r.body); });
    for (int frame = 0; frame < 20; ++frame) {
        client.Poll();  // returns at once: it never waits for the loader
        EXPECT_TRUE(bodies.empty());
        EXPECT_EQ(client.Pending(), 2);
    }
    // The server has seen nothing, so both requests were waiting inside the client and not on the
    // network.
    EXPECT_EQ(server.Requests(), 0);
    // This shows that the loader was still held during all twenty polls. Had it timed out, the
    // checks in the loop would not have been about a loading client.
    EXPECT_FALSE(held.finished);
    held.Release();
    ASSERT_TRUE(PollUntil(client, [&] { return bodies.size() == 2; }));
    EXPECT_EQ(bodies, (std::vector<std::string>{"first", "second"})) << "served in the order made";
    EXPECT_EQ(client.Pending(), 0);
    EXPECT_EQ(Fetch(client, server.Url("/a")).body, "first") << "and later requests start at once";
}

TEST(CurlLoadingTest, WithoutTheLibraryEveryRequestFailsThroughItsCallback) {
#if defined(QV_NO_THREADS)
    GTEST_SKIP() << "a build without threads loads the library in the first request: there is no loading to wait through";
#endif
    for (const UnusableLibrary& c : UNUSABLE) {
        SCOPED_TRACE(c.name);
        HeldLoader held;
        CurlHttpClient client({}, held.Loader(c.name));
        // Three responses are expected from two requests made here, because the second callback
        // makes the third. That one is queued during delivery, so it comes last.
        std::vector<HttpResponse> responses;
        auto keep = [&](const HttpResponse& r) { responses.push_back(r); };
        client.Get("http://127.0.0.1:9/first", keep);
        // A callback that tries again, as the trusted clock does, fails the same way.
        client.Get("http://127.0.0.1:9/second", [&](const HttpResponse& r) {
            keep(r);
            client.Get("http://127.0.0.1:9/again", keep);
        });
        client.Poll();
        EXPECT_EQ(client.Pending(), 2) << "waiting for the loader";
        held.Release();
        ASSERT_TRUE(PollUntil(client, [&] { return responses.size() == 3; }));
        EXPECT_EQ(client.Pending(), 0);
        const char* paths[] = {"/first", "/second", "/again"};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(responses[i].status, 0);
            const std::string start = std::string("GET http://127.0.0.1:9") + paths[i] + ": no network library: ";
            // Searching backwards from position 0 can match only at the very start, so this tests
            // for a prefix.
            EXPECT_EQ(responses[i].error.rfind(start, 0), 0u) << responses[i].error;
            EXPECT_NE(responses[i].error.find(c.why), std::string::npos) << responses[i].error;
        }

        // A request made once the library is known to be missing fails on the next Poll too.
        std::optional<HttpResponse> late;
        client.Get("https://127.0.0.1:9/late", [&](const HttpResponse& r) { late = r; });
        EXPECT_FALSE(late.has_value()) << "the callback ran inside Get";
        EXPECT_EQ(client.Pending(), 1);
        client.Poll();
        ASSERT_TRUE(late.has_value());
        EXPECT_NE(late->error.find(c.why), std::string::npos) << late->error;
        EXPECT_EQ(client.Pending(), 0);
    }
}

TEST(CurlLoadingTest, DestroyingTheClientWhileItLoadsWaitsForTheLoaderAndDropsTheQueue) {
    TestHttpServer server({{"/", {HttpReply(200, "", "never read")}}});
    HeldLoader held;
    bool called = false;
    // Held by pointer so that the test can choose the moment of destruction and run it on another
    // thread.
    auto client = std::make_unique<CurlHttpClient>(CurlHttpClient::Options{}, held.Loader());
    client->Get(server.Url("/"), [&](const HttpResponse&) { called = true; });
    client->Poll();
    EXPECT_EQ(client->Pending(), 1) << "waiting for the loader";
    client->Get("ftp://127.0.0.1/", [&](const HttpResponse&) { called = true; });  // failed, not yet told
    EXPECT_EQ(client->Pending(), 2);

    std::atomic<bool> destroying{false};
    // The destructor has to block until the loader is done, and this thread must stay free to call
    // Release. With the reset here, nothing would let the loader go before its ten seconds were
    // up.
    std::thread destroyer([&] {
        destroying = true;
        client.reset();
    });
    while (!destroying) std::this_thread::yield();
    held.Release();  // the loader finishes while (or just before) the client is destroyed
    // After the join the destructor has returned, so the checks below see its final effect and no
    // callback can still be on its way.
    destroyer.join();
    EXPECT_TRUE(held.finished) << "the client was destroyed before its loader was done";
    EXPECT_FALSE(called);
    EXPECT_EQ(server.Requests(), 0);
}

TEST(CurlLoadingTest, AClientDestroyedAtOnceWithRequestsQueuedIsSafe) {
    // In a fresh test process the first client is destroyed while libcurl is still being opened;
    // the later ones while their requests have only just started.
    TestHttpServer server({{"/slow", {HttpReply(200, "", "late"), /*hold=*/true}}});
    // Declared outside the loop so that it outlives each client, and a callback made during
    // destruction would still be noticed.
    bool called = false;
    for (int i = 0; i < 3; ++i) {
        CurlHttpClient client;
        client.Get(server.Url("/slow"), [&](const HttpResponse&) { called = true; });
        client.Get(server.Url("/slow"), [&](const HttpResponse&) { called = true; });
        client.Poll();
    }
    // The server holds its replies until the line below, so a call could only have come from a
    // client reporting its dropped requests.
    EXPECT_FALSE(called);
    server.Release();
}

}  // namespace
