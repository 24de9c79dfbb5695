/*
 * Turns the bytes of one HTTP/1.x response, arriving in pieces of whatever size, into a status,
 * headers and a body. Feed appends each piece to pending_ and runs Step until no progress is left
 * to make; Step hands the bytes to the reader for the current part_, which advances taken_ and
 * picks the next part. StartBody decides from the status and the headers how the body ends. A
 * caller feeds while the state is MORE and calls Finish when the connection closes, since a body
 * without a length ends only there. DONE and FAILED are final.
 */
#include "platform/HttpResponseParser.h"

#include <algorithm>

namespace platform {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimSpace(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Only ASCII letters change, whatever the locale, which is enough for comparing header names and
// codings with the lower-case literals below.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A header name is an HTTP token: printable, without spaces or separators.
bool IsToken(std::string_view name) {
    if (name.empty()) return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F) return false;
        if (std::string_view("\"(),/:;<=>?@[\\]{}").find(c) != std::string_view::npos) return false;
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

HttpResponseParser::State HttpResponseParser::Fail(std::string why) {
    if (state_ == State::MORE) error_ = std::move(why);
    state_ = State::FAILED;
    return state_;
}

HttpResponseParser::State HttpResponseParser::TooLarge() {
    tooLarge_ = true;
    return Fail("the response is larger than " + std::to_string(maxBodyBytes_) + " bytes");
}

HttpResponseParser::State HttpResponseParser::Feed(std::string_view data) {
    if (state_ != State::MORE) return state_;
    if (!data.empty()) anyByte_ = true;
    pending_.append(data);
    std::size_t before = std::string::npos;
    // Each step takes bytes or changes part; one that does neither waits for more bytes.
    while (state_ == State::MORE && (taken_ != before || part_ == Part::END)) {
        before = taken_;
        const Part part = part_;
        Step();
        if (part_ != part) before = std::string::npos;
    }
    // Taken bytes are dropped once per call, not per line, so the line views into pending_ stay
    // valid while Step uses them. scanned_ moves back by the same amount but can lag behind taken_
    // after body bytes, hence the minimum: 40 scanned and 100 taken gives 0 instead of wrapping.
    pending_.erase(0, taken_);
    scanned_ -= std::min(scanned_, taken_);
    taken_ = 0;
    return state_;
}

HttpResponseParser::State HttpResponseParser::Finish() {
    if (state_ != State::MORE) return state_;
    if (part_ == Part::TO_CLOSE) {
        state_ = State::DONE;
        return state_;
    }
    if (!anyByte_) return Fail("the server closed the connection without answering");
    return Fail("the connection closed before the response ended");
}

bool HttpResponseParser::TakeLine(std::string_view& line, std::size_t cap, const char* tooLong) {
    // The search resumes where the last one gave up, so a long line arriving byte by byte is not
    // searched again from its start each time.
    const std::size_t end = pending_.find('\n', std::max(scanned_, taken_));
    if (end == std::string::npos) {
        scanned_ = pending_.size();
        // Failing before the line end arrives keeps pending_ from growing with a line that never
        // ends.
        if (pending_.size() - taken_ > cap) Fail(tooLong);
        return false;
    }
    if (end - taken_ + 1 > cap) {
        Fail(tooLong);
        return false;
    }
    line = std::string_view(pending_).substr(taken_, end - taken_);
    if (line.ends_with('\r')) line.remove_suffix(1);
    taken_ = end + 1;
    scanned_ = taken_;
    return true;
}

void HttpResponseParser::Step() {
    const std::string_view available = std::string_view(pending_).substr(taken_);
    switch (part_) {
        case Part::HEAD: return ReadHead();
        case Part::LENGTH:
        case Part::CHUNK_DATA: {
            // A body or chunk may be spread over several calls: with length_ 10 and 4 bytes here,
            // 4 are appended and length_ becomes 6. Neither part starts with length_ 0, as
            // StartBody and ReadChunkSize send that case elsewhere.
            const std::size_t n = std::min(length_, available.size());
            AppendBody(available.substr(0, n));
            if (state_ != State::MORE) return;
            taken_ += n;
            length_ -= n;
            if (length_ == 0) part_ = part_ == Part::LENGTH ? Part::END : Part::CHUNK_END;
            return;
        }
        case Part::CHUNK_SIZE: return ReadChunkSize();
        case Part::CHUNK_END: {
            std::string_view line;
            if (!TakeLine(line, MAX_CHUNK_LINE_BYTES, "a chunk's line end is missing")) return;
            if (!line.empty()) {
                Fail("a chunk runs past its size");
                return;
            }
            part_ = Part::CHUNK_SIZE;
            return;
        }
        case Part::TRAILERS: return ReadTrailers();
        case Part::TO_CLOSE:
            AppendBody(available);
            if (state_ == State::MORE) taken_ += available.size();
            return;
        // END takes no bytes; Feed's loop condition lets it run anyway, so a response is DONE in
        // the same call that brought its last byte.
        case Part::END: state_ = State::DONE; return;
    }
}

void HttpResponseParser::ReadHead() {
    if (!statusRead_) {
        // Not HTTP at all (another protocol's greeting, TLS bytes): known from the first bytes,
        // without waiting for a line end that may never come.
        const std::string_view start = std::string_view(pending_).substr(taken_, 5);
        // A start shorter than five bytes passes while it matches, so `HT` waits for more and `HX`
        // fails at once.
        if (!std::string_view("HTTP/").starts_with(start)) {
            Fail("the answer is not an HTTP response");
            return;
        }
    }
    std::string_view line;
    if (!TakeLine(line, MAX_HEAD_BYTES - headBytes_, "the response's head is larger than 64 KiB")) return;
    headBytes_ += line.size() + 1;
    if (!statusRead_) {
        if (ParseStatusLine(line)) statusRead_ = true;
        return;
    }
    if (line.empty()) return StartBody();
    AddHeaderLine(line);
}

bool HttpResponseParser::ParseStatusLine(std::string_view line) {
    // "HTTP/1.1 200 OK": the version, a space, three digits, then a space and a reason or nothing.
    const bool ok = line.size() >= 12 && line.starts_with("HTTP/") && IsDigit(line[5]) && line[6] == '.' &&
                    IsDigit(line[7]) && line[8] == ' ' && IsDigit(line[9]) && IsDigit(line[10]) &&
                    IsDigit(line[11]) && (line.size() == 12 || line[12] == ' ') && line[9] != '0';
    // The length test comes first, so the fixed positions exist. The first digit cannot be 0,
    // which leaves statuses from 100 to 999.
    if (!ok) {
        Fail("the response's status line is malformed");
        return false;
    }
    if (line[5] != '1') {
        Fail("the server answered with HTTP/" + std::string(line.substr(5, 3)) + ", not HTTP/1.x");
        return false;
    }
    response_.status = (line[9] - '0') * 100 + (line[10] - '0') * 10 + (line[11] - '0');
    return true;
}

bool HttpResponseParser::AddHeaderLine(std::string_view line) {
    if (line.front() == ' ' || line.front() == '\t') {
        // An old-style continuation of the header before: joined to it with a space.
        if (lastName_.empty()) return Fail("the response's first header starts with a space"), false;
        std::string& value = response_.headers[lastName_];
        value.append(" ").append(TrimSpace(line));
        return true;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || !IsToken(line.substr(0, colon)))
        return Fail("the response has a malformed header line"), false;
    if (++headerCount_ > MAX_HEADERS)
        return Fail("the response has more than " + std::to_string(MAX_HEADERS) + " headers"), false;
    const std::string name = Lower(line.substr(0, colon));
    const std::string_view value = TrimSpace(line.substr(colon + 1));
    if (name == "content-length" && !ReadLength(value)) return false;
    if (name == "transfer-encoding") {
        // The last coding decides: chunked ends by its own framing, any other runs to the close.
        const auto comma = value.rfind(',');
        const std::string last = Lower(TrimSpace(comma == std::string_view::npos ? value : value.substr(comma + 1)));
        encoded_ = true;
        // `gzip, chunked` sets it and `chunked, gzip` clears it; a second Transfer-Encoding header
        // overrides the first.
        chunked_ = last == "chunked";
    }
    response_.AddHeader(name, value);
    lastName_ = name;
    return true;
}

bool HttpResponseParser::ReadLength(std::string_view value) {
    if (value.empty() || !std::all_of(value.begin(), value.end(), IsDigit))
        return Fail("the response's Content-Length is not a number"), false;
    std::size_t length = 0;
    for (const char c : value) {
        const auto digit = static_cast<std::size_t>(c - '0');
        // Past the cap is too large, whatever the digits still to come: it never overflows.
        if (length > maxBodyBytes_ / 10) return TooLarge(), false;
        length = length * 10 + digit;
        if (length > maxBodyBytes_) return TooLarge(), false;
    }
    // A repeated header with the same number is accepted; two different numbers would leave the
    // end of the body in doubt.
    if (hasLength_ && length != length_) return Fail("the response has two different Content-Lengths"), false;
    hasLength_ = true;
    length_ = length;
    return true;
}

void HttpResponseParser::StartBody() {
    const int status = response_.status;
    if (status == 101) {
        Fail("the server switched to another protocol");
        return;
    }
    if (status < 200) {
        // An interim response ("100 Continue"): the real one follows. The head cap still counts
        // every byte, so a server sending interim responses forever fails at 64 KiB.
        response_ = HttpResponse{};
        // part_ stays HEAD, so the next line is read as a status line. Flags left set would give
        // the final response the interim one's framing.
        statusRead_ = encoded_ = chunked_ = hasLength_ = false;
        headerCount_ = 0;
        length_ = 0;
        lastName_.clear();
        return;
    }
    // The order of these cases matters. These two statuses have no body whatever their headers
    // say, and waiting for a Content-Length's bytes would stall on a connection left open.
    // Transfer-Encoding then goes before Content-Length, and with neither the body runs to the
    // close.
    if (status == 204 || status == 304) {
        part_ = Part::END;
    } else if (encoded_) {
        part_ = chunked_ ? Part::CHUNK_SIZE : Part::TO_CLOSE;
    } else if (hasLength_) {
        part_ = length_ == 0 ? Part::END : Part::LENGTH;
    } else {
        part_ = Part::TO_CLOSE;
    }
}

void HttpResponseParser::ReadChunkSize() {
    std::string_view line;
    if (!TakeLine(line, MAX_CHUNK_LINE_BYTES, "a chunk's size line is too long")) return;
    line = TrimSpace(line.substr(0, line.find(';')));  // extensions mean nothing to us
    if (line.empty()) {
        Fail("a chunk has no size");
        return;
    }
    std::size_t size = 0;
    for (const char c : line) {
        const int digit = HexDigit(c);
        if (digit < 0) {
            Fail("a chunk's size is not a hexadecimal number");
            return;
        }
        // Checked before it grows, so no size line of any length can overflow it.
        const std::size_t room = maxBodyBytes_ - response_.body.size();
        // With room for 100 bytes, `64` is 100 and passes, `65` is 101 and fails below, and `640`
        // fails here because 100 is over 6.
        if (size > room / 16) {
            TooLarge();
            return;
        }
        size = size * 16 + static_cast<std::size_t>(digit);
        if (size > room) {
            TooLarge();
            return;
        }
    }
    length_ = size;
    part_ = size == 0 ? Part::TRAILERS : Part::CHUNK_DATA;
}

void HttpResponseParser::ReadTrailers() {
    std::string_view line;
    // Trailers share the head's 64 KiB, so a large head leaves them less room.
    if (!TakeLine(line, MAX_HEAD_BYTES - std::min(headBytes_, MAX_HEAD_BYTES), "the response's trailers are larger than 64 KiB"))
        return;
    headBytes_ += line.size() + 1;
    if (line.empty()) part_ = Part::END;  // trailers themselves are not kept: the game reads none
}

void HttpResponseParser::AppendBody(std::string_view data) {
    // The body never grows past the cap here, so the subtraction cannot wrap. Declared lengths and
    // chunk sizes were checked before their data, so it is a body running to the close that can
    // fail at this point.
    if (data.size() > maxBodyBytes_ - response_.body.size()) {
        TooLarge();
        return;
    }
    response_.body.append(data);
}

}  // namespace platform
