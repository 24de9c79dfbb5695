// Fuzzes the reader of web servers' responses: any bytes, fed in pieces the input itself chooses,
// must end in a response or a failure with a one-line reason, never a crash, and a body never
// past its cap.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/HttpResponseParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first byte picks the piece size and the cap, the second whether the connection closes.
    const std::size_t step = 1 + data[0] % 64;
    const std::size_t cap = (data[0] & 0x80) ? 16 : 4096;
    const bool closes = data[1] & 1;
    const std::string_view stream(reinterpret_cast<const char*>(data + 2), size - 2);
    platform::HttpResponseParser parser(cap);
    for (std::size_t at = 0; at < stream.size(); at += step) parser.Feed(stream.substr(at, step));
    if (closes) parser.Finish();
    using State = platform::HttpResponseParser::State;
    if (parser.state() == State::FAILED && (parser.error().empty() || parser.error().find('\n') != std::string::npos)) std::abort();
    if (parser.state() != State::FAILED && !parser.error().empty()) std::abort();
    if (parser.response().body.size() > cap) std::abort();
    if (parser.state() == State::DONE && (parser.response().status < 100 || parser.response().status > 999)) std::abort();
    return 0;
}
