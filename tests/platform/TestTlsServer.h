// A tiny HTTPS server on 127.0.0.1 for tests: mbedTLS's server side, with a certificate authority
// made for this test program and a certificate it signs for "localhost". One connection at a
// time; every request gets the same canned reply.
#pragma once
#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/pk.h>
#include <mbedtls/ssl.h>
#include <mbedtls/x509_crt.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "tests/common/TempFolder.h"
#include "tests/common/TestHttpServer.h"

// A random generator, an authority and the server's certificate and key, made once per program.
struct TestCertificates {
    // The generator keeps a pointer to this source once it is seeded, so the two live together in
    // an object that is neither moved nor freed.
    mbedtls_entropy_context entropy;
    mbedtls_ctr_drbg_context random;
    mbedtls_pk_context authorityKey, serverKey;
    std::string authorityPem, serverPem;

    // The local static is built on the first call, and once even if several threads call together.
    // If the constructor throws, nothing is kept and the next call tries again.
    static TestCertificates& Get() {
        static TestCertificates* made = new TestCertificates;  // kept: server threads may still use it
        return *made;
    }

private:
    // Order matters: making keys and signing both draw on the generator, so it is seeded first.
    // Both keys exist before either certificate is made, and the authority's key signs the two of
    // them.
    TestCertificates() {
        mbedtls_entropy_init(&entropy);
        mbedtls_ctr_drbg_init(&random);
        Check(mbedtls_ctr_drbg_seed(&random, mbedtls_entropy_func, &entropy, nullptr, 0));
        MakeKey(authorityKey);
        MakeKey(serverKey);
        authorityPem = Sign("CN=Quorvane Test Authority", authorityKey, true, 1);
        // The serial differs from the authority's own because one issuer must not use a serial
        // twice.
        serverPem = Sign("CN=localhost", serverKey, false, 2);
    }
    static void Check(int result) {
        if (result != 0) throw std::runtime_error("mbedTLS failed making the test certificates: " + std::to_string(result));
    }
    // Setting the key up for its type allocates the curve context that mbedtls_pk_ec then reaches
    // into, so the setup has to come before the key is generated.
    void MakeKey(mbedtls_pk_context& key) {
        mbedtls_pk_init(&key);
        Check(mbedtls_pk_setup(&key, mbedtls_pk_info_from_type(MBEDTLS_PK_ECKEY)));
        Check(mbedtls_ecp_gen_key(MBEDTLS_ECP_DP_SECP256R1, mbedtls_pk_ec(key), mbedtls_ctr_drbg_random, &random));
    }
    // A certificate for `subject` signed by the authority (which signs its own).
    std::string Sign(const char* subject, mbedtls_pk_context& key, bool authority, int serial) {
        mbedtls_x509write_cert cert;
        mbedtls_x509write_crt_init(&cert);
        mbedtls_mpi number;
        mbedtls_mpi_init(&number);
        Check(mbedtls_mpi_lset(&number, serial));
        mbedtls_x509write_crt_set_version(&cert, MBEDTLS_X509_CRT_VERSION_3);
        mbedtls_x509write_crt_set_md_alg(&cert, MBEDTLS_MD_SHA256);
        Check(mbedtls_x509write_crt_set_serial(&cert, &number));
        // Both ends are written as YYYYMMDDhhmmss in UTC: from the first second of 2020 to the
        // last of 2099.
        Check(mbedtls_x509write_crt_set_validity(&cert, "20200101000000", "20991231235959"));
        Check(mbedtls_x509write_crt_set_subject_name(&cert, subject));
        // Clients look the issuer up by name, so this must equal the subject the constructor gives
        // the authority. In the authority's own certificate, subject and issuer are then the same.
        Check(mbedtls_x509write_crt_set_issuer_name(&cert, "CN=Quorvane Test Authority"));
        mbedtls_x509write_crt_set_subject_key(&cert, &key);
        mbedtls_x509write_crt_set_issuer_key(&cert, &authorityKey);
        // Path length 0 lets the authority sign end certificates but no further authorities; -1
        // writes no path length, as the server's certificate is not an authority.
        Check(mbedtls_x509write_crt_set_basic_constraints(&cert, authority ? 1 : 0, authority ? 0 : -1));
        if (authority) Check(mbedtls_x509write_crt_set_key_usage(&cert, MBEDTLS_X509_KU_KEY_CERT_SIGN));
        unsigned char pem[4096] = {};
        Check(mbedtls_x509write_crt_pem(&cert, pem, sizeof pem, mbedtls_ctr_drbg_random, &random));
        mbedtls_mpi_free(&number);
        mbedtls_x509write_crt_free(&cert);
        // The PEM writer ends its text with a zero byte, and the returned string stops there
        // rather than at the buffer's end.
        return reinterpret_cast<const char*>(pem);
    }
};

class TestTlsServer {
public:
    struct Options {
        std::string reply = HttpReply(200, "", "secret");
        bool oldTlsOnly = false;  // offer TLS 1.1 at most, which the game's client must refuse
    };

    explicit TestTlsServer(Options options) : options_(std::move(options)) {
        TestCertificates& made = TestCertificates::Get();
        mbedtls_x509_crt_init(&chain_);
        mbedtls_ssl_config_init(&config_);
        // mbedTLS takes the first certificate as the server's own, the one that must match
        // serverKey, and sends those after it as the chain, so the order cannot be swapped.
        const std::string chain = made.serverPem + made.authorityPem;
        // The extra 1 counts the closing zero byte, without which mbedTLS does not recognise PEM.
        // A positive result, the number of certificates it could not read, fails the check too.
        Check(mbedtls_x509_crt_parse(&chain_, reinterpret_cast<const unsigned char*>(chain.c_str()), chain.size() + 1));
        Check(mbedtls_ssl_config_defaults(&config_, MBEDTLS_SSL_IS_SERVER, MBEDTLS_SSL_TRANSPORT_STREAM,
                                          MBEDTLS_SSL_PRESET_DEFAULT));
        mbedtls_ssl_conf_rng(&config_, mbedtls_ctr_drbg_random, &made.random);
        Check(mbedtls_ssl_conf_own_cert(&config_, &chain_, &made.serverKey));
        if (options_.oldTlsOnly) {
            // mbedTLS numbers TLS versions from 3.1, which is TLS 1.0, so 3.2 is TLS 1.1. A client
            // that insists on 1.2 shares no version with this range and the handshake fails.
            mbedtls_ssl_conf_min_version(&config_, MBEDTLS_SSL_MAJOR_VERSION_3, MBEDTLS_SSL_MINOR_VERSION_1);
            mbedtls_ssl_conf_max_version(&config_, MBEDTLS_SSL_MAJOR_VERSION_3, MBEDTLS_SSL_MINOR_VERSION_2);
        }
        mbedtls_ssl_conf_sni(&config_, NoteName, this);
        WriteFile(authorityFile(), made.authorityPem);
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        port_ = BindLoopback(listener_);
        listen(listener_, 8);
        // The thread starts last because Serve reads the listener and the configuration without a
        // lock; neither changes after this point.
        thread_ = std::thread([this] { Serve(); });
    }
    // The thread uses the listener, configuration and chain, so it is joined before they are
    // released. The join can take one 20 ms poll, or as long as the connection being answered
    // lasts.
    ~TestTlsServer() {
        stop_ = true;
        thread_.join();
        close(listener_);
        mbedtls_ssl_config_free(&config_);
        mbedtls_x509_crt_free(&chain_);
    }

    // An address of the server under `host`, a name its certificate holds ("localhost") or not.
    std::string Url(const std::string& path, const std::string& host = "localhost") const {
        return "https://" + host + ":" + std::to_string(port_) + path;
    }
    // A file holding the authority that signed the server's certificate, PEM as the system's is.
    std::filesystem::path authorityFile() const { return folder_ / "authority.pem"; }
    int Answered() const { return answered_; }  // requests answered after a whole handshake
    std::string LastServerName() const {        // the name the last client asked for (SNI)
        // The server's thread writes the name during a handshake, so it is copied under the lock.
        std::lock_guard lock(mutex_);
        return serverName_;
    }

private:
    static void Check(int result) {
        if (result != 0) throw std::runtime_error("mbedTLS failed setting the test server up: " + std::to_string(result));
    }
    // mbedTLS calls this during the handshake when the client names a server. The name has no
    // closing zero, hence the size; a client that sends none leaves the previous name in place.
    static int NoteName(void* self, mbedtls_ssl_context*, const unsigned char* name, size_t size) {
        auto* server = static_cast<TestTlsServer*>(self);
        std::lock_guard lock(server->mutex_);
        server->serverName_.assign(reinterpret_cast<const char*>(name), size);
        return 0;  // serve it with the one certificate there is
    }
    static int Send(void* fd, const unsigned char* data, size_t size) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the test program.
        const ssize_t n = send(*static_cast<int*>(fd), data, size, MSG_NOSIGNAL);
        return n < 0 ? MBEDTLS_ERR_SSL_INTERNAL_ERROR : static_cast<int>(n);
    }
    static int Receive(void* fd, unsigned char* data, size_t size) {
        const ssize_t n = recv(*static_cast<int*>(fd), data, size, 0);
        // Zero, the client's orderly close, passes through for mbedTLS to treat as the end; the
        // receive limit running out arrives here as a negative n.
        return n < 0 ? MBEDTLS_ERR_SSL_TIMEOUT : static_cast<int>(n);
    }

    void Serve() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            // The short wait lets the loop look at stop_ again even when no client comes.
            if (poll(&p, 1, 20) <= 0) continue;
            int connection = accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            timeval limit{2, 0};  // a client that stops talking cannot hold the server
            setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            Answer(connection);
            close(connection);
        }
    }

    void Answer(int& connection) {
        mbedtls_ssl_context ssl;
        mbedtls_ssl_init(&ssl);
        mbedtls_ssl_setup(&ssl, &config_);
        mbedtls_ssl_set_bio(&ssl, &connection, Send, Receive, nullptr);
        if (mbedtls_ssl_handshake(&ssl) == 0) {
            std::string request;
            unsigned char buffer[4096];
            // The blank line ends the request's head, and nothing after it is waited for. It may
            // arrive split over several reads, so the whole text is searched again.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const int n = mbedtls_ssl_read(&ssl, buffer, sizeof buffer);
                if (n <= 0) break;
                request.append(reinterpret_cast<const char*>(buffer), n);
            }
            const auto* reply = reinterpret_cast<const unsigned char*>(options_.reply.data());
            for (size_t sent = 0; sent < options_.reply.size();) {
                // One call may take less than it is offered: if it takes 16384 of 20000 bytes, the
                // next starts at offset 16384 with 3616 left.
                const int n = mbedtls_ssl_write(&ssl, reply + sent, options_.reply.size() - sent);
                if (n <= 0) break;
                sent += n;
            }
            mbedtls_ssl_close_notify(&ssl);
            ++answered_;
        }
        mbedtls_ssl_free(&ssl);
    }

    Options options_;
    TempFolder folder_;
    // The configuration points into this chain rather than copying it, so the chain is freed after
    // it.
    mbedtls_x509_crt chain_;
    mbedtls_ssl_config config_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> answered_{0};
    mutable std::mutex mutex_;
    std::string serverName_;
    std::thread thread_;
};
