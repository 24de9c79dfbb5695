// An http:// or https:// address taken apart for one GET: where to connect and what to ask for.
// The scheme matches without regard to case; an address with a user name, a bad port or no host
// is refused. The request target never holds a space or control byte (those are percent-encoded),
// so no address can add a line to the request it is sent in.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Url {
    bool https = false;
    std::string host;          // a name or an address; an IPv6 address without its brackets
    int port = 80;             // the given one, else 80 or 443
    std::string target = "/";  // the path and query, as sent on the request line

    // The address taken apart; none when it is not a usable http(s) address (`why` says why).
    static std::optional<Url> Parse(std::string_view text, std::string* why = nullptr);
    // Where a redirect's Location leads from here: an absolute address, "//host/...", "/path",
    // "?query" or a path relative to this one's folder. None when it does not lead to http(s).
    std::optional<Url> Resolve(std::string_view location, std::string* why = nullptr) const;
    // The Host header's value: the host, with the port when it is not the scheme's own.
    std::string HostHeader() const;
    std::string Text() const;  // the address written out again
};

}  // namespace platform
