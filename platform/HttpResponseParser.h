// Reads one HTTP/1.x response as its bytes arrive: the status line, the headers, then the body by
// Content-Length, chunked, or up to the connection's close. The server is outside input, so every
// size is capped (the head, each line, the header count, the body) and every number is checked
// before it is used: garbage, a stream cut short or one that never ends fails, with a one-line
// reason, instead of growing without bound. Interim (1xx) responses are skipped.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/HttpClient.h"

namespace platform {

class HttpResponseParser {
public:
    static constexpr std::size_t MAX_HEAD_BYTES = 64 * 1024;  // status line and headers together
    static constexpr int MAX_HEADERS = 100;
    static constexpr std::size_t MAX_CHUNK_LINE_BYTES = 1024;  // a chunk's size line, extensions included

    enum class State { MORE,
                       DONE,
                       FAILED };

    explicit HttpResponseParser(std::size_t maxBodyBytes) : maxBodyBytes_(maxBodyBytes) {}

    // Takes the next bytes of the stream. Bytes after the end of the response are ignored.
    State Feed(std::string_view data);
    // The server closed the connection: ends a body that runs to the close; anything else still
    // unfinished has been cut short.
    State Finish();

    State state() const { return state_; }
    const std::string& error() const { return error_; }  // why it failed; empty otherwise
    bool tooLarge() const { return tooLarge_; }          // it failed because the body passed the cap
    HttpResponse& response() { return response_; }       // whole once DONE

private:
    enum class Part { HEAD,
                      LENGTH,
                      CHUNK_SIZE,
                      CHUNK_DATA,
                      CHUNK_END,
                      TRAILERS,
                      TO_CLOSE,
                      END };

    State Fail(std::string why);
    State TooLarge();
    // The next line without its line end; false while no whole line has come (or when it is
    // longer than `cap`: then failed with `tooLong`).
    bool TakeLine(std::string_view& line, std::size_t cap, const char* tooLong);
    void Step();  // one step of the part the parser is in
    void ReadHead();
    void StartBody();
    bool ParseStatusLine(std::string_view line);
    bool AddHeaderLine(std::string_view line);
    bool ReadLength(std::string_view value);
    void ReadChunkSize();
    void ReadTrailers();
    void AppendBody(std::string_view data);

    std::size_t maxBodyBytes_;
    State state_ = State::MORE;
    Part part_ = Part::HEAD;
    std::string pending_;  // received bytes not taken yet, from taken_ on
    std::size_t taken_ = 0;
    std::size_t scanned_ = 0;    // how far pending_ has been searched for a line's end
    std::size_t headBytes_ = 0;  // the head's bytes taken so far
    int headerCount_ = 0;
    std::string lastName_;  // the header a folded line continues
    bool anyByte_ = false;
    bool statusRead_ = false;
    bool encoded_ = false;  // a Transfer-Encoding was given
    bool chunked_ = false;  // ... and its last coding is chunked
    bool hasLength_ = false;
    std::size_t length_ = 0;  // Content-Length, then what is left of it or of the chunk
    std::string error_;
    bool tooLarge_ = false;
    HttpResponse response_;
};

}  // namespace platform
