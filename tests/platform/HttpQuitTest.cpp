// Name lookups as the client meets them: one that fails says which name, and quitting never waits
// on one that hangs (no name server answering): a client destroyed meanwhile returns at once and
// leaves the lookup behind. Names under ".hang.test" hang and names under ".fail.test" are not
// found, by this program's own getaddrinfo, which stands in front of the system's (every other
// name goes straight through), until the test lets them go.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netdb.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/TlsHttpClient.h"

namespace {

struct HangingLookups {
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::atomic<int> inside{0};   // lookups blocked right now
    std::atomic<int> started{0};  // lookups that reached us
};

HangingLookups& Lookups() {
    static HangingLookups* lookups = new HangingLookups;  // outlives every worker
    return *lookups;
}

bool EndsWith(const char* node, const std::string& suffix) {
    const std::string name = node ? node : "";
    return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

extern "C" int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints,
                           struct addrinfo** res) {
    using Real = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "getaddrinfo"));
    if (EndsWith(node, ".fail.test")) return EAI_NONAME;
    if (!EndsWith(node, ".hang.test")) return real(node, service, hints, res);
    HangingLookups& l = Lookups();
    ++l.started;
    ++l.inside;
    {
        // Bounded, so a client that does wait fails the test instead of hanging the suite.
        std::unique_lock lock(l.mutex);
        l.released.wait_for(lock, std::chrono::seconds(10), [&] { return l.release; });
    }
    --l.inside;
    return EAI_NONAME;
}

namespace {

TEST(HttpLookupTest, ANameThatIsNotFoundFailsSayingWhichName) {
    platform::TlsHttpClient client;
    std::optional<platform::HttpResponse> response;
    client.Get("https://time.fail.test/", [&](const platform::HttpResponse& r) { response = r; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!response && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(response.has_value());
    EXPECT_EQ(response->status, 0);
    EXPECT_EQ(response->error.rfind("GET https://time.fail.test/: cannot find the address of time.fail.test: ", 0), 0u)
        << response->error;
}

TEST(HttpQuitTest, DestroyingTheClientDuringAHangingNameLookupReturnsAtOnce) {
    HangingLookups& l = Lookups();
    bool called = false;
    {
        platform::TlsHttpClient client;
        client.Get("https://time.hang.test/", [&](const platform::HttpResponse&) { called = true; });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (l.started == 0 && std::chrono::steady_clock::now() < deadline) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(l.started, 1) << "the lookup never started";
        client.Poll();
        EXPECT_FALSE(called);
        EXPECT_EQ(client.Pending(), 1);
    }
    // Back from the destructor while the lookup is still stuck: nothing waited for it.
    EXPECT_EQ(l.inside, 1);
    EXPECT_FALSE(called);
    {
        std::lock_guard lock(l.mutex);
        l.release = true;
    }
    l.released.notify_all();
    // The abandoned worker ends by itself once its lookup returns; it touches nothing of the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (l.inside > 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(l.inside, 0);
}

// A lookup that outlasts the whole request's time fails at that time, the lookup left behind.
TEST(HttpQuitTest, AHangingLookupFailsAtTheTotalTimeout) {
    HangingLookups& l = Lookups();
    {
        std::lock_guard lock(l.mutex);
        l.release = false;
    }
    platform::TlsHttpClient client(platform::TlsHttpClient::Options{.connectTimeoutMs = 100, .totalTimeoutMs = 200});
    std::optional<platform::HttpResponse> response;
    client.Get("http://slow.hang.test/", [&](const platform::HttpResponse& r) { response = r; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!response && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(response.has_value()) << "the lookup held the request past its time";
    EXPECT_NE(response->error.find("no whole response within 200 ms"), std::string::npos) << response->error;
    EXPECT_EQ(client.Pending(), 0);
    {
        std::lock_guard lock(l.mutex);
        l.release = true;
    }
    l.released.notify_all();
}

}  // namespace
