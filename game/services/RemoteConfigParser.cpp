#include "game/services/RemoteConfigParser.h"

#include <charconv>

namespace game {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::optional<RemoteConfigParser::Settings> RemoteConfigParser::Parse(std::string_view json, std::string* why) {
    RemoteConfigParser parser(json);
    Settings settings;
    parser.SkipSpace();
    bool ok = parser.ParseObject(&settings, 1);
    if (ok) {
        parser.SkipSpace();
        if (parser.pos_ != json.size()) ok = parser.Fail("text after the object");
    }
    if (ok) return settings;
    if (why) *why = parser.error_ + " at byte " + std::to_string(parser.pos_);
    return std::nullopt;
}

bool RemoteConfigParser::Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
    return false;
}

void RemoteConfigParser::SkipSpace() {
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
        ++pos_;
    }
}

bool RemoteConfigParser::Eat(char c) {
    if (pos_ >= text_.size() || text_[pos_] != c) return false;
    ++pos_;
    return true;
}

// `settings` is the top level's map; nested objects are checked and dropped (null).
bool RemoteConfigParser::ParseObject(Settings* settings, int depth) {
    if (depth > MAX_DEPTH) return Fail("nested too deeply");
    if (!Eat('{')) return Fail("expected an object");
    SkipSpace();
    if (Eat('}')) return true;
    for (;;) {
        std::string name;
        if (!ParseString(name)) return false;
        SkipSpace();
        if (!Eat(':')) return Fail("expected ':' after a name");
        SkipSpace();
        std::optional<int32_t> integer;
        if (!ParseValue(integer, depth)) return false;
        if (settings && integer) {
            (*settings)[name] = *integer;
        } else if (settings) {
            settings->erase(name);  // a later non-integer value replaces an earlier setting
        }
        SkipSpace();
        if (Eat('}')) return true;
        if (!Eat(',')) return Fail("expected ',' or '}' in an object");
        SkipSpace();
    }
}

bool RemoteConfigParser::ParseArray(int depth) {
    if (depth > MAX_DEPTH) return Fail("nested too deeply");
    ++pos_;  // '['
    SkipSpace();
    if (Eat(']')) return true;
    for (;;) {
        std::optional<int32_t> ignored;
        if (!ParseValue(ignored, depth)) return false;
        SkipSpace();
        if (Eat(']')) return true;
        if (!Eat(',')) return Fail("expected ',' or ']' in an array");
        SkipSpace();
    }
}

bool RemoteConfigParser::ParseValue(std::optional<int32_t>& integer, int depth) {
    if (pos_ >= text_.size()) return Fail("expected a value");
    std::string ignored;
    switch (text_[pos_]) {
        case '{': return ParseObject(nullptr, depth + 1);
        case '[': return ParseArray(depth + 1);
        case '"': return ParseString(ignored);
        case 't': return ParseLiteral("true");
        case 'f': return ParseLiteral("false");
        case 'n': return ParseLiteral("null");
        default: return ParseNumber(integer);
    }
}

bool RemoteConfigParser::ParseLiteral(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return Fail("unknown word");
    pos_ += word.size();
    return true;
}

bool RemoteConfigParser::ParseString(std::string& out) {
    if (!Eat('"')) return Fail("expected a string");
    while (pos_ < text_.size()) {
        const char c = text_[pos_++];
        if (c == '"') return true;
        if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in a string");
        if (c != '\\') {
            out += c;
            continue;
        }
        if (!ParseEscape(out)) return false;
    }
    return Fail("unterminated string");
}

bool RemoteConfigParser::ParseEscape(std::string& out) {
    if (pos_ >= text_.size()) return Fail("unterminated string");
    const char c = text_[pos_++];
    switch (c) {
        case '"': out += '"'; return true;
        case '\\': out += '\\'; return true;
        case '/': out += '/'; return true;
        case 'b': out += '\b'; return true;
        case 'f': out += '\f'; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'u': break;
        default: return Fail("unknown escape in a string");
    }
    uint32_t code = 0;
    if (!ParseHex4(code)) return false;
    if (code >= 0xDC00 && code <= 0xDFFF) return Fail("lone low surrogate in a string");
    if (code >= 0xD800 && code <= 0xDBFF) {
        uint32_t low = 0;
        if (!Eat('\\') || !Eat('u') || !ParseHex4(low) || low < 0xDC00 || low > 0xDFFF) {
            return Fail("lone high surrogate in a string");
        }
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, code);
    return true;
}

bool RemoteConfigParser::ParseHex4(uint32_t& code) {
    if (pos_ + 4 > text_.size()) return Fail("short \\u escape");
    const char* begin = text_.data() + pos_;
    auto [end, ec] = std::from_chars(begin, begin + 4, code, 16);
    if (ec != std::errc{} || end != begin + 4) return Fail("bad \\u escape");
    pos_ += 4;
    return true;
}

// JSON's number grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool RemoteConfigParser::ParseNumber(std::optional<int32_t>& integer) {
    const size_t start = pos_;
    Eat('-');
    if (Eat('0')) {
        if (pos_ < text_.size() && IsDigit(text_[pos_])) return Fail("leading zero in a number");
    } else {
        if (pos_ >= text_.size() || !IsDigit(text_[pos_])) return Fail("expected a value");
        while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
    }
    bool whole = true;
    if (Eat('.')) {
        whole = false;
        if (pos_ >= text_.size() || !IsDigit(text_[pos_])) return Fail("expected digits after '.'");
        while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
    }
    if (Eat('e') || Eat('E')) {
        whole = false;
        if (!Eat('+')) Eat('-');
        if (pos_ >= text_.size() || !IsDigit(text_[pos_])) return Fail("expected digits in an exponent");
        while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
    }
    if (!whole) return true;
    int32_t value = 0;
    const char* begin = text_.data() + start;
    const char* end = text_.data() + pos_;
    auto [stop, ec] = std::from_chars(begin, end, value);
    if (ec == std::errc{} && stop == end) integer = value;  // out of range: valid JSON, not a setting
    return true;
}

}  // namespace game
