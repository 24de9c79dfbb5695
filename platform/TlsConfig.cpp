#include "platform/TlsConfig.h"

#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/error.h>
#include <mbedtls/ssl.h>
#include <mbedtls/x509_crt.h>

#include "platform/RegularFile.h"
#include "platform/TlsError.h"

namespace platform {

namespace {

// A system bundle holds a few hundred certificates in some 200 KB; a file far larger is not one.
constexpr std::size_t MAX_CA_FILE_BYTES = 8 * 1024 * 1024;

}  // namespace

struct TlsConfig::State {
    mbedtls_entropy_context entropy;
    mbedtls_ctr_drbg_context random;
    mbedtls_x509_crt authorities;
    mbedtls_ssl_config config;

    State() {
        mbedtls_entropy_init(&entropy);
        mbedtls_ctr_drbg_init(&random);
        mbedtls_x509_crt_init(&authorities);
        mbedtls_ssl_config_init(&config);
    }
    ~State() {
        mbedtls_ssl_config_free(&config);
        mbedtls_x509_crt_free(&authorities);
        mbedtls_ctr_drbg_free(&random);
        mbedtls_entropy_free(&entropy);
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;
};

TlsConfig::TlsConfig(std::string caFile) : caFile_(std::move(caFile)) {}

TlsConfig::~TlsConfig() = default;

const mbedtls_ssl_config* TlsConfig::Get(std::string& why) {
    std::lock_guard lock(mutex_);
    if (state_) return &state_->config;
    const mbedtls_ssl_config* made = Make(why);
    failure_ = made ? std::string() : why;
    return made;
}

std::string TlsConfig::Failure() {
    std::lock_guard lock(mutex_);
    return failure_;
}

const mbedtls_ssl_config* TlsConfig::Make(std::string& why) {
    // Read through our own reader, which never waits on a FIFO or reads a device or a folder.
    RegularFile::Text file = RegularFile::Read(caFile_, MAX_CA_FILE_BYTES);
    const std::string where = "the certificate authorities in '" + caFile_ + "'";
    if (!file.found) return why = "cannot read " + where + ": no such file", nullptr;
    if (!file.error.empty()) return why = "cannot read " + where + ": " + file.error, nullptr;
    if (file.truncated) return why = "cannot read " + where + ": the file is too large", nullptr;

    auto state = std::make_unique<State>();
    // A bundle may hold a certificate mbedTLS cannot read among hundreds it can: those it can
    // serve. Only a bundle with none at all is refused.
    const int bad = mbedtls_x509_crt_parse(&state->authorities, reinterpret_cast<const unsigned char*>(file.text.c_str()),
                                           file.text.size() + 1);  // PEM is read with its final NUL
    if (bad < 0 || state->authorities.version == 0)
        return why = "cannot read " + where + ": " + (bad < 0 ? TlsError(bad) : "it holds no certificate"), nullptr;

    static constexpr unsigned char PERSONAL[] = "quorvane";
    if (const int e = mbedtls_ctr_drbg_seed(&state->random, mbedtls_entropy_func, &state->entropy, PERSONAL, sizeof PERSONAL - 1))
        return why = "cannot seed the random generator: " + TlsError(e), nullptr;
    mbedtls_ssl_config& c = state->config;
    if (const int e = mbedtls_ssl_config_defaults(&c, MBEDTLS_SSL_IS_CLIENT, MBEDTLS_SSL_TRANSPORT_STREAM, MBEDTLS_SSL_PRESET_DEFAULT))
        return why = "cannot set TLS up: " + TlsError(e), nullptr;
    mbedtls_ssl_conf_authmode(&c, MBEDTLS_SSL_VERIFY_REQUIRED);
    mbedtls_ssl_conf_ca_chain(&c, &state->authorities, nullptr);
    mbedtls_ssl_conf_rng(&c, mbedtls_ctr_drbg_random, &state->random);                           // locked inside (threading on)
    mbedtls_ssl_conf_min_version(&c, MBEDTLS_SSL_MAJOR_VERSION_3, MBEDTLS_SSL_MINOR_VERSION_3);  // TLS 1.2
    state_ = std::move(state);
    return &state_->config;
}

}  // namespace platform
