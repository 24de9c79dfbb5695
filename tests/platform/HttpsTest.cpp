// https through the game's client against a TLS server of the test's own, whose certificate an
// authority made for this test program signs: trusted only with that authority given, only under
// the name it was made for, only over TLS 1.2 or later; never without certificate authorities.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "platform/TlsHttpClient.h"
#include "tests/platform/TestTlsServer.h"

namespace {

using platform::HttpResponse;
using platform::TlsHttpClient;

HttpResponse Fetch(TlsHttpClient& client, const std::string& url) {
    std::optional<HttpResponse> response;
    client.Get(url, [&](const HttpResponse& r) { response = r; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!response && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(response.has_value()) << url;
    return response.value_or(HttpResponse{});
}

TlsHttpClient::Options Trusting(const std::filesystem::path& caFile) {
    TlsHttpClient::Options options;
    options.caFile = caFile.string();
    return options;
}

TEST(HttpsTest, WithItsAuthorityTheServerIsTrustedAndAnswers) {
    TestTlsServer server({.reply = HttpReply(200, "Date: Wed, 21 Oct 2015 07:28:00 GMT\r\n", "secret")});
    TlsHttpClient client(Trusting(server.authorityFile()));
    const HttpResponse response = Fetch(client, server.Url("/time"));
    EXPECT_EQ(response.error, "");
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "secret");
    EXPECT_EQ(response.HeaderValue("date"), "Wed, 21 Oct 2015 07:28:00 GMT");
    EXPECT_EQ(server.LastServerName(), "localhost") << "the client names the server it wants (SNI)";

    // The authorities are read once and kept: a later request needs the file no more.
    std::filesystem::remove(server.authorityFile());
    EXPECT_EQ(Fetch(client, server.Url("/again")).body, "secret");
    EXPECT_EQ(server.Answered(), 2);
}

struct Refusal {
    const char* name;
    bool withAuthority;  // the client trusts the test's authority
    bool byAddress;      // asked for as 127.0.0.1, a name the certificate does not hold
    bool oldTls;         // the server offers TLS 1.1 at most
    const char* why;     // part of the error
};

TEST(HttpsTest, AServerThatCannotBeTrustedIsRefused) {
    const Refusal cases[] = {
        {"unknown authority", false, false, false, "the certificate of localhost is not trusted"},
        {"wrong name", true, true, false, "the certificate of 127.0.0.1 is not trusted"},
        {"old TLS", true, false, true, "TLS with localhost port"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        TestTlsServer server({.oldTlsOnly = c.oldTls});
        // Without the test's authority the client trusts the system's, which never signed it.
        TlsHttpClient client = c.withAuthority ? TlsHttpClient(Trusting(server.authorityFile())) : TlsHttpClient();
        const std::string url = server.Url("/", c.byAddress ? "127.0.0.1" : "localhost");
        const HttpResponse response = Fetch(client, url);
        EXPECT_EQ(response.status, 0);
        EXPECT_EQ(response.body, "");
        EXPECT_EQ(response.error.rfind("GET " + url + ": ", 0), 0u) << response.error;
        EXPECT_NE(response.error.find(c.why), std::string::npos) << response.error;
        EXPECT_EQ(response.error.find('\n'), std::string::npos) << response.error;
        EXPECT_EQ(server.Answered(), 0) << "the request was sent to a server that is not trusted";
    }
}

TEST(HttpsTest, WithoutReadableAuthoritiesNoHttpsRequestIsMade) {
    TestTlsServer server({});
    TempFolder folder;
    WriteFile(folder / "empty.pem", "");
    WriteFile(folder / "junk.pem", "-----BEGIN CERTIFICATE-----\nnot base64 at all\n-----END CERTIFICATE-----\n");
    for (const std::filesystem::path& file :
         {folder / "missing.pem", folder / "empty.pem", folder / "junk.pem", folder.path()}) {
        SCOPED_TRACE(file.string());
        TlsHttpClient client(Trusting(file));
        const HttpResponse response = Fetch(client, server.Url("/"));
        EXPECT_EQ(response.status, 0);
        EXPECT_NE(response.error.find("cannot read the certificate authorities in '" + file.string() + "'"),
                  std::string::npos)
            << response.error;
        EXPECT_EQ(response.error.find('\n'), std::string::npos) << response.error;
    }
    EXPECT_EQ(server.Answered(), 0);
}

TEST(HttpsTest, TheAuthoritiesAreReadOnlyOnceAServerIsConnected) {
    // A player offline never reaches a server: the bundle (half a MiB once read) is not touched,
    // and the failure named is the connection's, not the missing bundle's.
    TempFolder folder;
    TlsHttpClient client(Trusting(folder / "missing.pem"));
    const int port = ClosedPort();
    const HttpResponse offline = Fetch(client, "https://127.0.0.1:" + std::to_string(port) + "/");
    EXPECT_NE(offline.error.find("cannot connect to 127.0.0.1 port " + std::to_string(port)), std::string::npos)
        << offline.error;
    EXPECT_EQ(offline.error.find("certificate authorities"), std::string::npos) << offline.error;

    // Once a server answers the connection, the bundle is needed, and its absence is the failure.
    TestTlsServer server({});
    const HttpResponse online = Fetch(client, server.Url("/"));
    EXPECT_NE(online.error.find("cannot read the certificate authorities"), std::string::npos) << online.error;
    EXPECT_EQ(server.Answered(), 0);
}

TEST(HttpsTest, AnHttpsRequestToAPlainServerFailsCleanly) {
    // A plain HTTP server answers the TLS greeting, which it cannot read, with an error page.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    const int port = BindLoopback(listener);
    listen(listener, 1);
    std::thread plain([listener] {
        const int connection = accept(listener, nullptr, nullptr);
        const std::string reply = HttpReply(400, "", "bad request");
        send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
        close(connection);
    });
    TestTlsServer unused({});
    TlsHttpClient client(Trusting(unused.authorityFile()));
    const HttpResponse response = Fetch(client, "https://127.0.0.1:" + std::to_string(port) + "/");
    plain.join();
    close(listener);
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error.find("TLS with 127.0.0.1 port " + std::to_string(port) + " failed"), std::string::npos)
        << response.error;
    EXPECT_EQ(response.error.find('\n'), std::string::npos) << response.error;
}

TEST(HttpsTest, ARedirectFromHttpsToHttpsIsFollowed) {
    TestTlsServer target({.reply = HttpReply(200, "", "moved here")});
    TestTlsServer first({.reply = HttpReply(301, "Location: " + target.Url("/new") + "\r\n", "")});
    // Both servers' certificates come from the same authority, in either one's file.
    TlsHttpClient client(Trusting(first.authorityFile()));
    const HttpResponse response = Fetch(client, first.Url("/old"));
    EXPECT_EQ(response.error, "");
    EXPECT_EQ(response.body, "moved here");
}

}  // namespace
