// The curl client against a server on 127.0.0.1: responses, failures, and Poll that never waits.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "common/TestHttpServer.h"
#include "platform/CurlHttpClient.h"

namespace {

using platform::CurlHttpClient;
using platform::HttpResponse;

// Polls as a frame loop would until `done` holds; false after ten seconds.
template <typename Done>
bool PollUntil(CurlHttpClient& client, Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// One GET, polled to its end.
HttpResponse Fetch(CurlHttpClient& client, const std::string& url) {
    std::optional<HttpResponse> response;
    client.Get(url, [&](const HttpResponse& r) { response = r; });
    EXPECT_TRUE(PollUntil(client, [&] { return response.has_value(); })) << url;
    EXPECT_EQ(client.Pending(), 0);
    return response.value_or(HttpResponse{});
}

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
    EXPECT_TRUE(response.headers.contains("x-quorvane-test"));
    EXPECT_FALSE(response.headers.contains("X-Quorvane-Test"));
}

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
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error, "");
    EXPECT_TRUE(response.headers.empty());
}

TEST(CurlHttpClientTest, OtherSchemesFailOnTheNextPoll) {
    for (const char* url :
         {"ftp://127.0.0.1/file", "file:///etc/passwd", "gopher://127.0.0.1/", "127.0.0.1/x", ""}) {
        SCOPED_TRACE(url);
        CurlHttpClient client;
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
    ASSERT_TRUE(PollUntil(client, [&] { return server.Requests() == 1; }));  // the server holds the request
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
    CurlHttpClient client(CurlHttpClient::Options{.maxBodyBytes = 100});
    for (const char* path : {"/sized", "/unsized"}) {
        SCOPED_TRACE(path);
        const HttpResponse response = Fetch(client, server.Url(path));
        EXPECT_EQ(response.status, 0);
        EXPECT_EQ(response.body, "");
        EXPECT_NE(response.error.find("larger than 100 bytes"), std::string::npos) << response.error;
    }
    CurlHttpClient roomy(CurlHttpClient::Options{.maxBodyBytes = 1000});
    EXPECT_EQ(Fetch(roomy, server.Url("/unsized")).body, big);
}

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
    server.Release();
}

}  // namespace
