// libcurl, opened at run time instead of linked: loading it and the two dozen libraries it pulls
// in (TLS, Kerberos, LDAP, SSH, IDN...) costs milliseconds that the game's start would otherwise
// pay on its main thread before main() runs. The game uses HTTP only for things that arrive
// asynchronously anyway, so the HTTP client opens the library on a thread of its own.
//
// A loaded library is never unloaded (name lookups abandoned at quit still run inside it), and
// curl_global_init runs once per process for it. When the library or one of its functions is
// missing, ok() is false and error() says why in one line.
#pragma once
#include <curl/curl.h>

#include <memory>
#include <string>
#include <utility>

namespace platform {

class CurlLibrary {
public:
    // The library the game was built against (its SONAME, found when the build was configured).
    static const char* DefaultName();

    // Opens `name` as dlopen looks it up and resolves every function the HTTP client calls.
    static std::unique_ptr<CurlLibrary> Load(const std::string& name);

    ~CurlLibrary();
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }  // why the library cannot be used
    const std::string& name() const { return name_; }

    // The functions the HTTP client calls; every one set when ok(), none otherwise.
    struct Functions {
        decltype(&curl_easy_init) easy_init = nullptr;
        decltype(&curl_easy_setopt) easy_setopt = nullptr;
        decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
        decltype(&curl_easy_nextheader) easy_nextheader = nullptr;
        decltype(&curl_easy_strerror) easy_strerror = nullptr;
        decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
        decltype(&curl_multi_init) multi_init = nullptr;
        decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
        decltype(&curl_multi_perform) multi_perform = nullptr;
        decltype(&curl_multi_info_read) multi_info_read = nullptr;
        decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
        decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    };
    const Functions& functions() const { return functions_; }

private:
    explicit CurlLibrary(std::string name) : name_(std::move(name)) {}
    void Resolve();
    bool InitOnce(decltype(&curl_global_init) globalInit, decltype(&curl_easy_strerror) describe);

    std::string name_;
    void* handle_ = nullptr;
    std::string error_;
    Functions functions_;
};

}  // namespace platform
