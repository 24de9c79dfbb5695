// Quitting never waits on the network: a client destroyed while a name lookup hangs (no name
// server answering) returns at once and leaves the lookup behind. The lookup of names under
// ".hang.test" is made to hang by this program's own getaddrinfo, which stands in front of the
// system's (every other name goes straight through), until the test lets it go.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netdb.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "platform/CurlHttpClient.h"

namespace {

struct HangingLookups {
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::atomic<int> inside{0};   // lookups blocked right now
    std::atomic<int> started{0};  // lookups that reached us
};

HangingLookups& Lookups() {
    static HangingLookups* lookups = new HangingLookups;  // outlives every resolver thread
    return *lookups;
}

bool Hangs(const char* node) {
    const std::string name = node ? node : "";
    const std::string suffix = ".hang.test";
    return name.size() > suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

extern "C" int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints,
                           struct addrinfo** res) {
    using Real = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "getaddrinfo"));
    if (!Hangs(node)) return real(node, service, hints, res);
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

TEST(CurlQuitTest, DestroyingTheClientDuringAHangingNameLookupReturnsAtOnce) {
    HangingLookups& l = Lookups();
    bool called = false;
    {
        platform::CurlHttpClient client;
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
}

}  // namespace
