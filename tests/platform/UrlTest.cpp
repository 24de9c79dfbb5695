// Addresses as the game's settings and servers' redirects give them: what is connected to and
// asked for, and what is refused.
#include <gtest/gtest.h>

#include <string>

#include "platform/Url.h"

namespace {

using platform::Url;

// Three tables drive these tests: addresses Url::Parse must split, addresses it must refuse with a
// reason, and redirect locations Resolve must turn into full addresses. A row of the first table
// pairs an input with the value expected for each part, in the order of the fields here.
// SCOPED_TRACE names the failing row, as the checks share one loop body.
struct Parsed {
    const char* text;
    bool https;
    const char* host;
    int port;
    const char* target;
    const char* hostHeader;
};

TEST(UrlTest, TakesHttpAndHttpsAddressesApart) {
    const Parsed cases[] = {
        {"https://www.google.com", true, "www.google.com", 443, "/", "www.google.com"},
        {"HTTP://Example.org:8080/a/b?c=d#frag", false, "Example.org", 8080, "/a/b?c=d", "Example.org:8080"},
        {"http://127.0.0.1:80/", false, "127.0.0.1", 80, "/", "127.0.0.1"},
        {"https://[::1]:8443/x", true, "::1", 8443, "/x", "[::1]:8443"},
        {"http://host?q=1", false, "host", 80, "/?q=1", "host"},
        {"http://host/a b\r\nX-Injected: 1", false, "host", 80, "/a%20b%0D%0AX-Injected:%201", "host"},
        {"http://host/caf\xC3\xA9", false, "host", 80, "/caf%C3%A9", "host"},
    };
    for (const Parsed& c : cases) {
        SCOPED_TRACE(c.text);
        const auto url = Url::Parse(c.text);
        // Reading an empty optional is undefined, so a refused row has to end the test here,
        // before the fields are compared.
        ASSERT_TRUE(url.has_value());
        EXPECT_EQ(url->https, c.https);
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        // A fragment is dropped, and an empty path becomes "/", even before a query: "?q=1" gives
        // "/?q=1". Spaces, line breaks and non-ASCII bytes are percent-encoded, so a CR LF in an
        // address cannot start a header line of its own.
        EXPECT_EQ(url->target, c.target);
        EXPECT_EQ(url->HostHeader(), c.hostHeader);
    }
}

TEST(UrlTest, RefusesWhatIsNotAUsableAddressSayingWhy) {
    const std::pair<const char*, const char*> cases[] = {
        {"ftp://host/file", "only http:// and https://"},
        {"file:///etc/passwd", "only http:// and https://"},
        {"127.0.0.1/x", "only http:// and https://"},
        {"", "only http:// and https://"},
        {"http://", "no host"},
        {"http://:80/", "no host"},
        {"http://user:pw@host/", "user name"},
        {"http://host:0/", "port"},
        {"http://host:65536/", "port"},
        {"http://host:8x/", "port"},
        {"http://[::1/", "unclosed"},
        {"http://ho st/", "characters a host cannot have"},
        {"http://host\r\nX: y/", "characters a host cannot have"},
    };
    for (const auto& [text, why] : cases) {
        SCOPED_TRACE(text);
        std::string reason;
        EXPECT_FALSE(Url::Parse(text, &reason).has_value());
        // Only a telling fragment of the message is matched, so the rest can be reworded.
        EXPECT_NE(reason.find(why), std::string::npos) << reason;
    }
}

TEST(UrlTest, ResolvesWhereARedirectLeads) {
    const Url base = *Url::Parse("https://a.example/dir/page?x=1");
    // Read against the base: "other" replaces "page" and loses the query, "?y=2" keeps the path,
    // and "//c.example/p" takes over just the scheme.
    const std::pair<const char*, const char*> cases[] = {
        {"http://b.example/new", "http://b.example/new"},
        {"//c.example/p", "https://c.example/p"},
        {"/root", "https://a.example/root"},
        {"other", "https://a.example/dir/other"},
        {"?y=2", "https://a.example/dir/page?y=2"},
        {"  /trimmed  ", "https://a.example/trimmed"},
        {"HTTPS://D.example:444", "https://D.example:444/"},
    };
    for (const auto& [location, expected] : cases) {
        SCOPED_TRACE(location);
        const auto next = base.Resolve(location);
        ASSERT_TRUE(next.has_value());
        EXPECT_EQ(next->Text(), expected);
    }
    for (const char* refused : {"ftp://b.example/", "javascript:alert(1)", "file:///etc/passwd"}) {
        SCOPED_TRACE(refused);
        std::string why;
        EXPECT_FALSE(base.Resolve(refused, &why).has_value());
        EXPECT_NE(why.find("not http:// or https://"), std::string::npos) << why;
    }
}

}  // namespace
