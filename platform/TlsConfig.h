// What every TLS connection of the game shares: the certificate authorities it trusts, read from
// the system's bundle, and a random generator seeded once. Made when the first https request
// has connected and is about to greet its server, on that request's worker (reading the bundle
// takes a few milliseconds and half a MiB, which a player offline never needs), then kept for
// every later one. Verification is always on: without the bundle no https
// request is made at all, never one that trusts any certificate.
#pragma once
#include <memory>
#include <mutex>
#include <string>

struct mbedtls_ssl_config;

namespace platform {

class TlsConfig {
public:
    // Debian's bundle of the certificate authorities the system trusts.
    static constexpr const char* SYSTEM_CA_FILE = "/etc/ssl/certs/ca-certificates.crt";

    explicit TlsConfig(std::string caFile);
    ~TlsConfig();
    TlsConfig(const TlsConfig&) = delete;
    TlsConfig& operator=(const TlsConfig&) = delete;

    // The client configuration, made at the first call; null when it cannot be (`why` says why
    // in one line), and then tried again at the next call, so a bundle put in place later serves.
    // Safe from any thread.
    const mbedtls_ssl_config* Get(std::string& why);
    // Why the last call to Get made nothing; empty once it has made the configuration, or before
    // any call.
    std::string Failure();

private:
    struct State;
    const mbedtls_ssl_config* Make(std::string& why);  // with the lock held

    std::string caFile_;
    std::mutex mutex_;
    std::unique_ptr<State> state_;  // set once made whole
    std::string failure_;           // why the last Get made nothing
};

}  // namespace platform
