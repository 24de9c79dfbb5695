/*
 * Cuts an address from left to right: the scheme, the authority up to the first '/', '?' or '#',
 * then the rest, which Target makes fit for a request line. Resolve sends a Location that names
 * its own host back through Parse and otherwise changes the target of a copy, again through
 * Target, so both ways keep the same rules. A refusal is an empty optional.
 */
#include "platform/Url.h"

#include <strings.h>

#include <charconv>

namespace platform {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // The length is compared first: a string_view has no terminating zero, so strncasecmp could
    // read past its end.
    return text.size() >= prefix.size() && strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

std::optional<Url> Refuse(std::string* why, const char* reason) {
    if (why) *why = reason;
    return std::nullopt;
}

// The path and query as they go on the request line: the fragment is the browser's, never sent,
// and bytes that would end or split the line are percent-encoded.
std::string Target(std::string_view rest) {
    rest = rest.substr(0, rest.find('#'));
    std::string target;
    if (rest.empty() || rest.front() == '?') target = "/";
    static constexpr char HEX[] = "0123456789ABCDEF";
    for (const char c : rest) {
        // Without the cast a byte above 0x7F could be negative and index HEX out of bounds. The
        // bytes C3 A9 become "%C3%A9"; a '%' already there passes unchanged, so encoded text is
        // not encoded twice.
        const auto byte = static_cast<unsigned char>(c);
        if (byte > 0x20 && byte < 0x7F) {
            target += c;
            continue;
        }
        target += '%';
        target += HEX[byte >> 4];
        target += HEX[byte & 15];
    }
    return target;
}

// A host name or address: letters, digits and the few marks names and addresses use.
bool HostCharactersOk(std::string_view host) {
    for (const char c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '.' || c == '_' || c == ':' || c == '%';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::optional<Url> Url::Parse(std::string_view text, std::string* why) {
    Url url;
    if (StartsWithNoCase(text, "https://")) {
        url.https = true;
        url.port = 443;
        text.remove_prefix(8);
    } else if (StartsWithNoCase(text, "http://")) {
        text.remove_prefix(7);
    } else {
        return Refuse(why, "only http:// and https:// addresses are allowed");
    }
    const auto authorityEnd = text.find_first_of("/?#");
    std::string_view authority = text.substr(0, authorityEnd);
    const std::string_view rest = authorityEnd == std::string_view::npos ? "" : text.substr(authorityEnd);
    if (authority.find('@') != std::string_view::npos) return Refuse(why, "addresses with a user name are not supported");

    std::string_view host = authority;
    std::string_view port;
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return Refuse(why, "the address has an unclosed '['");
        // The brackets are dropped here and put back by HostHeader: "[::1]:8080" gives host "::1"
        // and port "8080".
        host = authority.substr(1, close - 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty() && !after.starts_with(':')) return Refuse(why, "the address has text after its ']'");
        if (!after.empty()) port = after.substr(1);
    } else if (const auto colon = authority.rfind(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty()) return Refuse(why, "the address has no host");
    if (!HostCharactersOk(host)) return Refuse(why, "the address's host has characters a host cannot have");
    // An empty port, as in "host:", keeps the scheme's default.
    if (!port.empty()) {
        int number = 0;
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
        // from_chars stops at the first character that is no digit, so comparing `end` refuses
        // "80x"; a number too big for int comes back as an error.
        if (error != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535)
            return Refuse(why, "the address's port is not a number from 1 to 65535");
        url.port = number;
    }
    url.host = host;
    url.target = Target(rest);
    return url;
}

std::optional<Url> Url::Resolve(std::string_view location, std::string* why) const {
    while (!location.empty() && (location.front() == ' ' || location.front() == '\t')) location.remove_prefix(1);
    while (!location.empty() && (location.back() == ' ' || location.back() == '\t')) location.remove_suffix(1);
    const std::string scheme = https ? "https:" : "http:";
    if (location.starts_with("//")) return Parse(scheme + std::string(location), why);
    // An absolute address names its scheme before any '/', '?' or '#'.
    const auto colon = location.find(':');
    // In "page?at=1:2" the colon comes after the '?', so this is a relative path and not a scheme.
    // With none of the three marks present the search gives npos, which is above any colon's
    // position.
    if (colon != std::string_view::npos && colon < location.find_first_of("/?#")) {
        std::optional<Url> next = Parse(location, why);
        if (!next && why) *why = "a redirect to an address that is not http:// or https://";
        return next;
    }
    // Scheme, host and port carry over; an empty or "#part" Location keeps the target as well.
    Url next = *this;
    if (location.empty()) return next;
    if (location.front() == '/') {
        next.target = Target(location);
    } else if (location.front() == '?') {
        next.target = Target(target.substr(0, target.find('?')) + std::string(location));
    } else if (location.front() != '#') {
        // The query is cut off first, since it may hold a '/' of its own: from "/a/b?x=/1" the
        // path is "/a/b", and the Location "c" gives "/a/c".
        const std::string path = target.substr(0, target.find('?'));
        next.target = Target(path.substr(0, path.rfind('/') + 1) + std::string(location));
    }
    return next;
}

std::string Url::HostHeader() const {
    const std::string name = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    // Port 443 is left out for https but written for http, as "name:443".
    if (port == (https ? 443 : 80)) return name;
    return name + ":" + std::to_string(port);
}

std::string Url::Text() const { return (https ? "https://" : "http://") + HostHeader() + target; }

}  // namespace platform
