// The response reader against what servers send, well-formed or not, fed whole and byte by byte:
// each framing of a body, the caps on every size, and garbage that must fail with its reason
// instead of waiting or growing for ever.
#include <gtest/gtest.h>

#include <string>

#include "platform/HttpResponseParser.h"

namespace {

using platform::HttpResponseParser;
using State = HttpResponseParser::State;

// Rows of server output are fed to a fresh parser at three piece sizes, and the state, status,
// body or error it ends with is compared with the row. Read drives one row: it feeds until the
// parser leaves MORE, then calls Finish if the row's connection closes, since only the close ends
// a body that has no framing. The later tests drive a parser directly for what the table has no
// columns for: merged headers, caps that add up over many lines or heads, and calls after the end.
struct Case {
    const char* name;
    std::string stream;  // everything the server sends before it closes the connection
    bool closes;         // the connection closes after the stream (else it stays open)
    State state;         // where the reader ends
    // Status and body count only for rows that end in DONE or MORE; a FAILED row is left before
    // they are compared, so its 0 and empty text are fillers.
    int status;
    std::string body;
    std::string why;  // part of the error when it fails
};

// Small enough for short rows to sit on both sides of it. The rows hold 64 and 65 as literals and
// the errors quote "64 bytes", so a new value here means new rows.
const std::size_t CAP = 64;

// A declared size fails as soon as it is read, before its bytes arrive: in "chunks past the cap"
// the first chunk is hex 20, 32 bytes, and the next announces hex 21, 33 bytes, so 32 + 33 = 65 is
// over 64 though only 32 were sent. In the row "chunked" the sizes 3 and A give 3 + 10 = 13 body
// bytes, and the text after the semicolon is ignored. The 204 and 304 rows end at their heads,
// whatever length or bytes come with them.
const Case CASES[] = {
    {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false, State::DONE, 200, "hello", ""},
    {"length, more after it", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhello", false, State::DONE, 200, "he", ""},
    {"zero length", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", false, State::DONE, 200, "", ""},
    {"no reason phrase", "HTTP/1.1 200\r\nContent-Length: 0\r\n\r\n", false, State::DONE, 200, "", ""},
    {"bare line feeds", "HTTP/1.0 404 Not Found\nContent-Length: 3\n\nabc", false, State::DONE, 404, "abc", ""},
    {"to close", "HTTP/1.1 200 OK\r\n\r\nall of it", true, State::DONE, 200, "all of it", ""},
    {"to close, still open", "HTTP/1.1 200 OK\r\n\r\nall of it", false, State::MORE, 200, "all of it", ""},
    {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\nA;x=y\r\n0123456789\r\n0\r\n\r\n", false,
     State::DONE, 200, "abc0123456789", ""},
    {"chunked with trailers", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nz\r\n0\r\nX-T: 1\r\n\r\n", false,
     State::DONE, 200, "z", ""},
    {"chunked wins over length", "HTTP/1.1 200 OK\r\nContent-Length: 50\r\nTransfer-Encoding: gzip, Chunked\r\n\r\n1\r\nq\r\n0\r\n\r\n",
     false, State::DONE, 200, "q", ""},
    {"other coding runs to close", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\nzipped", true, State::DONE, 200, "zipped", ""},
    {"no content", "HTTP/1.1 204 No Content\r\n\r\nignored", false, State::DONE, 204, "", ""},
    {"not modified", "HTTP/1.1 304 Not Modified\r\nContent-Length: 9\r\n\r\n", false, State::DONE, 304, "", ""},
    {"interim then final", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early\r\nLink: x\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 1\r\n\r\nk",
     false, State::DONE, 201, "k", ""},
    {"folded header", "HTTP/1.1 200 OK\r\nX-A: one\r\n  two\r\nContent-Length: 0\r\n\r\n", false, State::DONE, 200, "", ""},
    {"body at the cap", "HTTP/1.1 200 OK\r\nContent-Length: 64\r\n\r\n" + std::string(64, 'x'), false, State::DONE, 200,
     std::string(64, 'x'), ""},

    {"length past the cap", "HTTP/1.1 200 OK\r\nContent-Length: 65\r\n\r\n", false, State::FAILED, 0, "", "larger than 64 bytes"},
    {"huge length", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999999999\r\n\r\n", false, State::FAILED, 0, "",
     "larger than 64 bytes"},
    {"body to close past the cap", "HTTP/1.1 200 OK\r\n\r\n" + std::string(65, 'x'), false, State::FAILED, 0, "", "larger than 64 bytes"},
    {"chunks past the cap", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n20\r\n" + std::string(32, 'a') + "\r\n21\r\n",
     false, State::FAILED, 0, "", "larger than 64 bytes"},
    {"huge chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffffffffffffffffffff\r\n", false, State::FAILED, 0,
     "", "larger than 64 bytes"},
    {"negative length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false, State::FAILED, 0, "", "not a number"},
    {"two lengths", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n", false, State::FAILED, 0, "",
     "two different Content-Lengths"},
    {"bad chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n-3\r\n", false, State::FAILED, 0, "",
     "not a hexadecimal number"},
    {"empty chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n\r\n", false, State::FAILED, 0, "", "no size"},
    {"chunk longer than its size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nabc\r\n", false, State::FAILED, 0,
     "", "runs past its size"},
    {"endless chunk size line", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + std::string(2000, '0'), false,
     State::FAILED, 0, "", "size line is too long"},
    {"not http", "SSH-2.0-OpenSSH\r\n", false, State::FAILED, 0, "", "not an HTTP response"},
    {"not http, no line end", "\x16\x03\x01\x02\x00", false, State::FAILED, 0, "", "not an HTTP response"},
    {"http/2 answer", "HTTP/2.0 200 OK\r\n\r\n", false, State::FAILED, 0, "", "not HTTP/1.x"},
    {"short status", "HTTP/1.1 20\r\n\r\n", false, State::FAILED, 0, "", "status line is malformed"},
    {"status with letters", "HTTP/1.1 2x0 OK\r\n\r\n", false, State::FAILED, 0, "", "status line is malformed"},
    {"header without colon", "HTTP/1.1 200 OK\r\nNoColon\r\n\r\n", false, State::FAILED, 0, "", "malformed header line"},
    {"space before colon", "HTTP/1.1 200 OK\r\nName : v\r\n\r\n", false, State::FAILED, 0, "", "malformed header line"},
    {"fold first", "HTTP/1.1 200 OK\r\n folded\r\n\r\n", false, State::FAILED, 0, "", "first header starts with a space"},
    {"switching protocols", "HTTP/1.1 101 Switching\r\n\r\n", false, State::FAILED, 0, "", "switched to another protocol"},
    {"endless head", "HTTP/1.1 200 OK\r\nX: " + std::string(70 * 1024, 'h'), false, State::FAILED, 0, "", "head is larger than 64 KiB"},
    {"nothing", "", true, State::FAILED, 0, "", "closed the connection without answering"},
    {"cut in the head", "HTTP/1.1 200 OK\r\nDate: x", true, State::FAILED, 0, "", "closed before the response ended"},
    {"cut in the body", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nabc", true, State::FAILED, 0, "", "closed before the response ended"},
    {"cut in the chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab", true, State::FAILED, 0, "",
     "closed before the response ended"},
    {"cut before the last chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\na\r\n", true, State::FAILED, 0, "",
     "closed before the response ended"},
};

// Feeds `stream` in pieces of `step` bytes (0: whole), then the close if the case has one.
State Read(HttpResponseParser& parser, const Case& c, std::size_t step) {
    if (step == 0) {
        parser.Feed(c.stream);
    } else {
        // A split can fall inside a line ending, a chunk size or a header name, so the parser must
        // carry its place from call to call. substr shortens the last piece: 10 bytes in steps of
        // 7 go as 7 and 3.
        for (std::size_t at = 0; at < c.stream.size() && parser.state() == State::MORE; at += step)
            parser.Feed(std::string_view(c.stream).substr(at, step));
    }
    // Finish turns MORE into DONE for a body that runs to the close, and into FAILED for a
    // response that was cut off.
    return c.closes ? parser.Finish() : parser.state();
}

TEST(HttpResponseParserTest, ReadsWhatServersSendWholeOrInPieces) {
    for (const Case& c : CASES) {
        for (const std::size_t step : {0, 1, 7}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(step));
            HttpResponseParser parser(CAP);
            EXPECT_EQ(Read(parser, c, step), c.state) << parser.error();
            if (c.state == State::FAILED) {
                EXPECT_NE(parser.error().find(c.why), std::string::npos) << parser.error();
                // tooLarge() is expected for the body cap alone. The reason "head is larger than
                // 64 KiB" holds the same words but does not begin with them, so that row expects
                // false; rewording a reason can flip this check.
                EXPECT_EQ(parser.tooLarge(), c.why.starts_with("larger than"));
                EXPECT_EQ(parser.error().find('\n'), std::string::npos);
                continue;
            }
            // A row that ends in MORE comes here too: the part of the body read so far is already
            // visible, and there is no error yet.
            EXPECT_EQ(parser.error(), "");
            EXPECT_EQ(parser.response().status, c.status);
            EXPECT_EQ(parser.response().body, c.body);
        }
    }
}

TEST(HttpResponseParserTest, KeepsTheFinalResponsesHeadersLowerCasedAndJoined) {
    HttpResponseParser parser(CAP);
    parser.Feed(
        "HTTP/1.1 100 Continue\r\nX-Interim: gone\r\n\r\n"
        "HTTP/1.1 200 OK\r\nDate:Wed, 21 Oct 2015 07:28:00 GMT  \r\nX-Hop: a\r\nx-hop: b\r\nX-Long: one\r\n\ttwo\r\n"
        "Content-Length: 0\r\n\r\n");
    ASSERT_EQ(parser.state(), State::DONE) << parser.error();
    const auto& headers = parser.response().headers;
    EXPECT_EQ(parser.response().HeaderValue("date"), "Wed, 21 Oct 2015 07:28:00 GMT");
    // Values of a repeated name join in the order they arrived, and the lookup ignores the case of
    // the name asked for.
    EXPECT_EQ(parser.response().HeaderValue("X-HOP"), "a, b");
    EXPECT_EQ(parser.response().HeaderValue("x-long"), "one two");
    EXPECT_FALSE(headers.contains("x-interim")) << "an interim response's headers are not the response's";
    // Date, X-Hop, X-Long and Content-Length: the second x-hop line and the folded line add no
    // entries of their own.
    EXPECT_EQ(headers.size(), 4u);
}

TEST(HttpResponseParserTest, CountsHeadersAndInterimResponsesAgainstTheirCaps) {
    std::string many = "HTTP/1.1 200 OK\r\n";
    // The loop includes its bound, so 101 headers go in against a cap of 100. The whole head stays
    // under 1 KiB, so the cap on its size cannot be the one that fails.
    for (int i = 0; i <= HttpResponseParser::MAX_HEADERS; ++i) many += "X-" + std::to_string(i) + ": v\r\n";
    HttpResponseParser headers(CAP);
    EXPECT_EQ(headers.Feed(many + "\r\n"), State::FAILED);
    EXPECT_NE(headers.error().find("more than 100 headers"), std::string::npos) << headers.error();

    // A server that sends "100 Continue" for ever fails once their heads pass the cap.
    HttpResponseParser interim(CAP);
    const std::string one = "HTTP/1.1 100 Continue\r\n\r\n";
    // Each head is 25 bytes, so the 2,622nd brings the total to 65,550, past 65,536. A parser that
    // counted afresh for each interim response would stay in MORE for ever; the bound of twice the
    // cap ends the loop then, and the check below fails instead of hanging.
    std::size_t fed = 0;
    while (interim.Feed(one) == State::MORE && fed < 2 * HttpResponseParser::MAX_HEAD_BYTES) fed += one.size();
    EXPECT_EQ(interim.state(), State::FAILED);
    EXPECT_NE(interim.error().find("head is larger than 64 KiB"), std::string::npos) << interim.error();
}

TEST(HttpResponseParserTest, BytesAfterTheEndChangeNothing) {
    HttpResponseParser parser(CAP);
    parser.Feed("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    ASSERT_EQ(parser.state(), State::DONE);
    // Neither late bytes nor the close may reopen a finished response; Finish in particular must
    // not report a cut-off once both body bytes are in.
    EXPECT_EQ(parser.Feed("garbage that follows"), State::DONE);
    EXPECT_EQ(parser.Finish(), State::DONE);
    EXPECT_EQ(parser.response().body, "ok");
}

}  // namespace
