/*
 * Parses JSON text into JsonValue trees and gives lookups that never fail on a missing entry. A
 * recursive-descent reader moves one shared index through the text, and each step returns nullopt
 * on bad input, which its callers pass up until the whole parse fails. Lookups on the wrong kind
 * of value, an unknown key or an index past the end give a shared null or an empty container
 * instead.
 */
#include "JsonValue.h"

#include <charconv>
#include <cstdlib>

namespace {

class Reader {
public:
    // Keeps a view, not a copy, so the text must outlive the reader.
    explicit Reader(std::string_view text) : s_(text) {}

    std::optional<JsonValue> Document() {
        auto v = Value(0);
        Space();
        // Only whitespace may follow the value: "1 2" leaves the index on the 2 and is refused.
        if (!v || i_ != s_.size()) return std::nullopt;
        return v;
    }

private:
    static constexpr int kMaxDepth = 64;

    void Space() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
    }
    // Skips whitespace even when the character does not match, but steps over the character itself
    // only on a match.
    bool Take(char c) {
        Space();
        if (i_ < s_.size() && s_[i_] == c) return ++i_, true;
        return false;
    }
    // Does not look at what follows the word: in "truex" it takes "true", and the caller then
    // refuses the leftover x.
    bool Word(std::string_view w) {
        if (s_.substr(i_, w.size()) != w) return false;
        i_ += w.size();
        return true;
    }

    std::optional<JsonValue> Value(int depth) {
        // Bounds the recursion, so deeply nested input fails instead of exhausting the stack. The
        // outermost value has depth 0, so 65 nested arrays parse and 66 do not.
        if (depth > kMaxDepth) return std::nullopt;
        Space();
        if (i_ >= s_.size()) return std::nullopt;
        const char c = s_[i_];
        if (c == '{') return ObjectValue(depth);
        if (c == '[') return ArrayValue(depth);
        if (c == '"') {
            auto str = StringValue();
            return str ? std::optional<JsonValue>(JsonValue(std::move(*str))) : std::nullopt;
        }
        if (Word("true")) return JsonValue(true);
        if (Word("false")) return JsonValue(false);
        if (Word("null")) return JsonValue();
        return NumberValue();
    }

    std::optional<JsonValue> ObjectValue(int depth) {
        ++i_;
        JsonValue::Object members;
        // The empty object is settled here because the loop demands a member each time round; that
        // is also why a trailing comma, as in {"a":1,}, fails.
        if (Take('}')) return JsonValue(std::move(members));
        do {
            Space();
            auto key = StringValue();
            if (!key || !Take(':')) return std::nullopt;
            auto member = Value(depth + 1);
            if (!member) return std::nullopt;
            // When a key is repeated, the later value replaces the earlier one.
            members[*key] = std::move(*member);
        } while (Take(','));
        if (!Take('}')) return std::nullopt;
        return JsonValue(std::move(members));
    }

    std::optional<JsonValue> ArrayValue(int depth) {
        ++i_;
        JsonValue::Array items;
        if (Take(']')) return JsonValue(std::move(items));
        do {
            auto item = Value(depth + 1);
            if (!item) return std::nullopt;
            items.push_back(std::move(*item));
        } while (Take(','));
        if (!Take(']')) return std::nullopt;
        return JsonValue(std::move(items));
    }

    // Four hex digits reach at most 0xFFFF, so three bytes are enough. For example 0x20AC becomes
    // E2 82 AC.
    static void AppendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    std::optional<std::string> StringValue() {
        if (i_ >= s_.size() || s_[i_] != '"') return std::nullopt;
        ++i_;
        std::string out;
        while (i_ < s_.size()) {
            // Read as unsigned so that UTF-8 bytes from 0x80 up do not turn negative and get
            // refused as control characters below.
            const auto c = static_cast<unsigned char>(s_[i_++]);
            if (c == '"') return out;
            if (c < 0x20) return std::nullopt;
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (i_ >= s_.size()) return std::nullopt;
            const char e = s_[i_++];
            switch (e) {
                case '"': case '\\': case '/': out += e; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    unsigned code = 0;
                    if (i_ + 4 > s_.size()) return std::nullopt;
                    const auto [end, ec] = std::from_chars(s_.data() + i_, s_.data() + i_ + 4, code, 16);
                    // from_chars stops quietly at the first character that is not a hex digit, so
                    // the end is checked too: "12G4" stops after two and is refused.
                    if (ec != std::errc{} || end != s_.data() + i_ + 4) return std::nullopt;
                    i_ += 4;
                    AppendUtf8(out, code);
                    break;
                }
                default: return std::nullopt;
            }
        }
        return std::nullopt;
    }

    std::optional<JsonValue> NumberValue() {
        const size_t start = i_;
        if (i_ < s_.size() && s_[i_] == '-') ++i_;
        while (i_ < s_.size() && std::string_view("0123456789.eE+-").find(s_[i_]) != std::string_view::npos) ++i_;
        double v = 0;
        const auto [end, ec] = std::from_chars(s_.data() + start, s_.data() + i_, v);
        // The loop above gathers number characters in any order, and this check decides. "1-2" is
        // gathered whole, but conversion stops after the 1, so it is refused; an unknown character
        // such as x gathers nothing and fails as well.
        if (i_ == start || ec != std::errc{} || end != s_.data() + i_) return std::nullopt;
        return JsonValue(v);
    }

    std::string_view s_;
    size_t i_ = 0;
};

// One lasting null, so lookups can return a reference even when nothing was found. This lets them
// be chained: v["a"]["b"] is null when "a" is absent.
const JsonValue& Null() {
    static const JsonValue null;
    return null;
}

}  // namespace

std::optional<JsonValue> JsonValue::Parse(std::string_view text) { return Reader(text).Document(); }

const JsonValue::Array& JsonValue::Items() const {
    static const Array empty;
    return IsArray() ? std::get<Array>(value_) : empty;
}

const JsonValue::Object& JsonValue::Members() const {
    static const Object empty;
    return IsObject() ? std::get<Object>(value_) : empty;
}

const JsonValue& JsonValue::operator[](std::string_view key) const {
    const Object& m = Members();
    auto it = m.find(key);
    return it == m.end() ? Null() : it->second;
}

const JsonValue& JsonValue::operator[](size_t index) const {
    const Array& a = Items();
    return index < a.size() ? a[index] : Null();
}

// Blank and malformed lines are dropped, so the result can be shorter than the input: "1\n\nx\n2"
// gives two values. A last line without a newline still counts.
std::vector<JsonValue> ParseJsonLines(std::string_view text) {
    std::vector<JsonValue> out;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        if (auto v = JsonValue::Parse(text.substr(0, end))) out.push_back(std::move(*v));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return out;
}
