#include "platform/CurlLibrary.h"

#include <dlfcn.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <type_traits>

// The build's own libcurl, by the name the dynamic loader knows it by; set when configuring.
#ifndef QV_CURL_SONAME
#define QV_CURL_SONAME "libcurl.so.4"
#endif

namespace platform {

namespace {

// The dynamic loader's reason for the last failure, on one line.
std::string LastLoaderError() {
    const char* text = dlerror();
    std::string why = text ? text : "unknown loader error";
    std::replace(why.begin(), why.end(), '\n', ' ');
    return why;
}

}  // namespace

const char* CurlLibrary::DefaultName() { return QV_CURL_SONAME; }

std::unique_ptr<CurlLibrary> CurlLibrary::Load(const std::string& name) {
    std::unique_ptr<CurlLibrary> library(new CurlLibrary(name));
    if (name.empty()) {
        library->error_ = "no library name given";
        return library;
    }
    // Every function bound now, on the loading thread, rather than lazily on the thread that first
    // calls it. Never unloaded: a name lookup abandoned when the game quits still runs inside it.
    library->handle_ = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library->handle_) {
        library->error_ = LastLoaderError();
        return library;
    }
    library->Resolve();
    return library;
}

CurlLibrary::~CurlLibrary() {
    if (handle_) dlclose(handle_);  // drops this reference only (see RTLD_NODELETE above)
}

void CurlLibrary::Resolve() {
    auto find = [&](const char* symbol, auto& function) {
        if (!error_.empty()) return;
        if (void* address = dlsym(handle_, symbol)) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(address);
        } else {
            error_ = LastLoaderError();
        }
    };
    Functions found;
    decltype(&curl_global_init) globalInit = nullptr;
    find("curl_global_init", globalInit);
    find("curl_easy_init", found.easy_init);
    find("curl_easy_setopt", found.easy_setopt);
    find("curl_easy_getinfo", found.easy_getinfo);
    find("curl_easy_nextheader", found.easy_nextheader);
    find("curl_easy_strerror", found.easy_strerror);
    find("curl_easy_cleanup", found.easy_cleanup);
    find("curl_multi_init", found.multi_init);
    find("curl_multi_add_handle", found.multi_add_handle);
    find("curl_multi_perform", found.multi_perform);
    find("curl_multi_info_read", found.multi_info_read);
    find("curl_multi_remove_handle", found.multi_remove_handle);
    find("curl_multi_cleanup", found.multi_cleanup);
    if (error_.empty() && InitOnce(globalInit, found.easy_strerror)) functions_ = found;
}

bool CurlLibrary::InitOnce(decltype(&curl_global_init) globalInit, decltype(&curl_easy_strerror) describe) {
    // Keyed by the function, so the same library opened again (by another client, or under another
    // name) is set up once, and two clients loading at the same time do not race in it.
    // Never destroyed: a loader may still be running while the process exits.
    static std::mutex mutex;
    static auto* initialised = new std::set<decltype(globalInit)>;
    std::lock_guard lock(mutex);
    if (initialised->contains(globalInit)) return true;
    if (const CURLcode code = globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        error_ = name_ + ": curl_global_init failed: " + describe(code);
        return false;
    }
    initialised->insert(globalInit);
    return true;
}

}  // namespace platform
