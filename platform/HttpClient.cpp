/*
 * Keeps response headers in a map keyed by lower-cased name, so adding and looking up fold names
 * the same way.
 */
#include "platform/HttpClient.h"

#include <algorithm>

namespace platform {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
        // Folds ASCII letters only, whatever the locale.
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return out;
}

}  // namespace

std::optional<std::string> HttpResponse::HeaderValue(std::string_view name) const {
    auto it = headers.find(Lower(name));
    if (it == headers.end()) return std::nullopt;
    return it->second;
}

void HttpResponse::AddHeader(std::string_view name, std::string_view value) {
    auto [it, inserted] = headers.try_emplace(Lower(name), value);
    // `Vary: a` and then `vary: b` give "a, b".
    if (!inserted) it->second.append(", ").append(value);
}

}  // namespace platform
