/*
 * Turns JSON text into a tree of JsonValue and lets callers walk that tree without testing each
 * step. Reader descends recursively from Value into objects and arrays, moving one shared index
 * forward through the text and never back. A failure at any depth travels up as an empty optional,
 * so a document is taken whole or refused whole. Lookups that miss answer with shared static null
 * or empty values, which is what makes chained lookups work. ParseJsonLines runs the same parser
 * on one line at a time and keeps what parses.
 */
#include "tests/common/JsonValue.h"

#include <charconv>

#include "platform/DecimalText.h"

namespace {

// Holds a view, not a copy, so the text must outlive the reader. One reader serves one document,
// since the index is not reset.
class Reader {
public:
    explicit Reader(std::string_view text) : s_(text) {}

    std::optional<JsonValue> Document() {
        auto v = Value(0);
        Space();
        // The value must be all there is: " 1 " passes, "1 2" is refused for what is left over.
        if (!v || i_ != s_.size()) return std::nullopt;
        return v;
    }

private:
    static constexpr int MAX_DEPTH = 64;  // deeper text is refused before it can exhaust the stack

    void Space() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
    }
    // Skips blanks even when the character does not match, which does no harm between tokens. Word
    // skips none, so "- 1" is not read as a number.
    bool Take(char c) {
        Space();
        if (i_ < s_.size() && s_[i_] == c) return ++i_, true;
        return false;
    }
    bool Word(std::string_view w) {
        // The index never passes the end of the text, so substr cannot throw; at the very end it
        // gives an empty view, which matches no word.
        if (s_.substr(i_, w.size()) != w) return false;
        i_ += w.size();
        return true;
    }
    bool Digits() {
        const size_t start = i_;
        while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
        return i_ > start;
    }

    std::optional<JsonValue> Value(int depth) {
        // The outermost value has depth 0, so a value 64 levels below it is still read and one at
        // 65 is refused.
        if (depth > MAX_DEPTH) return std::nullopt;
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
        // Whatever starts no other kind of value ends up here, so a stray letter or a closing
        // bracket is refused for having no digits.
        return NumberValue();
    }

    std::optional<JsonValue> ObjectValue(int depth) {
        ++i_;
        JsonValue::Object members;
        if (Take('}')) return JsonValue(std::move(members));
        do {
            // StringValue expects the quote at the index itself, so blanks before a key have to be
            // skipped first.
            Space();
            auto key = StringValue();
            if (!key || !Take(':')) return std::nullopt;
            auto member = Value(depth + 1);
            if (!member) return std::nullopt;
            for (const auto& [seen, unused] : members) {
                if (seen == *key) return std::nullopt;  // which of the two would a reader take?
            }
            members.emplace_back(std::move(*key), std::move(*member));
        } while (Take(','));
        if (!Take('}')) return std::nullopt;
        return JsonValue(std::move(members));
    }

    std::optional<JsonValue> ArrayValue(int depth) {
        ++i_;
        JsonValue::Array items;
        if (Take(']')) return JsonValue(std::move(items));
        do {
            // A comma commits the loop to another item, so "[1,]" fails here on the closing
            // bracket.
            auto item = Value(depth + 1);
            if (!item) return std::nullopt;
            items.push_back(std::move(*item));
        } while (Take(','));
        if (!Take(']')) return std::nullopt;
        return JsonValue(std::move(items));
    }

    // Writes the shortest UTF-8 form: 0xE9 becomes C3 A9, and 0x20AC becomes E2 82 AC.
    static void AppendUtf8(std::string& out, unsigned code) {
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

    // The four hex digits after a \u, exactly four: no sign, no prefix, no spaces.
    std::optional<unsigned> Hex4() {
        if (i_ + 4 > s_.size()) return std::nullopt;
        unsigned code = 0;
        const auto [end, ec] = std::from_chars(s_.data() + i_, s_.data() + i_ + 4, code, 16);
        // from_chars stops quietly at the first character that is no hex digit, so "12g4" is
        // caught by the end pointer, not by the error code.
        if (ec != std::errc{} || end != s_.data() + i_ + 4) return std::nullopt;
        i_ += 4;
        return code;
    }

    // The character of a \u escape, the \u already read; one outside the basic plane comes as a
    // surrogate pair, and half a pair is no character at all.
    std::optional<unsigned> Escaped() {
        const auto code = Hex4();
        if (!code || (*code >= 0xDC00 && *code <= 0xDFFF)) return std::nullopt;
        if (*code < 0xD800 || *code > 0xDBFF) return code;
        if (!Word("\\u")) return std::nullopt;
        const auto low = Hex4();
        if (!low || *low < 0xDC00 || *low > 0xDFFF) return std::nullopt;
        // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
        return 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
    }

    std::optional<std::string> StringValue() {
        if (i_ >= s_.size() || s_[i_] != '"') return std::nullopt;
        ++i_;
        std::string out;
        while (i_ < s_.size()) {
            // Unsigned, so that bytes of 0x80 and above do not turn negative and fail the control
            // character test.
            const auto c = static_cast<unsigned char>(s_[i_++]);
            if (c == '"') return out;
            if (c < 0x20) return std::nullopt;  // control characters must be escaped
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (i_ >= s_.size()) return std::nullopt;
            const char e = s_[i_++];
            switch (e) {
                case '"':
                case '\\':
                case '/': out += e; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    const auto code = Escaped();
                    if (!code) return std::nullopt;
                    AppendUtf8(out, *code);
                    break;
                }
                default: return std::nullopt;
            }
        }
        // The text ran out before the closing quote.
        return std::nullopt;
    }

    // JSON's grammar exactly: an optional minus, no leading zeros or plus, digits on both sides of
    // a point, and an exponent with digits.
    std::optional<JsonValue> NumberValue() {
        const size_t start = i_;
        Word("-");
        // A leading zero is taken alone: in "01" the 1 stays unread, and the caller refuses it as
        // neither a separator nor the end.
        if (!Word("0") && !Digits()) return std::nullopt;
        if (Word(".") && !Digits()) return std::nullopt;
        if (Word("e") || Word("E")) {
            if (!Word("+")) Word("-");
            if (!Digits()) return std::nullopt;
        }
        double v = 0;
        if (!platform::ParseDecimal(s_.substr(start, i_ - start), v)) return std::nullopt;  // beyond a double too
        return JsonValue(v);
    }

    std::string_view s_;
    size_t i_ = 0;
};

// One null shared by the lookups that miss; being static, the reference stays valid after the
// call.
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

// Null means the key is missing or this is no object. A member whose value is JSON null still
// gives a pointer, a difference operator[] does not show.
const JsonValue* JsonValue::Find(std::string_view key) const {
    for (const auto& [name, member] : Members()) {
        if (name == key) return &member;
    }
    return nullptr;
}

const JsonValue& JsonValue::operator[](std::string_view key) const {
    const JsonValue* member = Find(key);
    return member ? *member : Null();
}

const JsonValue& JsonValue::operator[](size_t index) const {
    const Array& a = Items();
    return index < a.size() ? a[index] : Null();
}

// Lines that do not parse, blank ones included, are dropped, so an index in the result need not be
// a line number. A carriage return before the newline counts as white space.
std::vector<JsonValue> ParseJsonLines(std::string_view text) {
    std::vector<JsonValue> out;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        if (auto v = JsonValue::Parse(text.substr(0, end))) out.push_back(std::move(*v));
        // Must come before the prefix is removed: npos + 1 wraps to 0, so nothing would be removed
        // and the last line would be parsed forever.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return out;
}
