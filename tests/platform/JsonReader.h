// A strict reader for the JSON the analytics file holds: objects (names kept in order), strings,
// numbers and null. Anything else, or any malformed text, reads as nothing.
#pragma once
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// Turns a text into a tree of JsonValue by recursive descent. JsonReader::Read is the way in: it
// makes a reader with one cursor, at_, which the parsing methods move forward as they consume
// text. Value picks the parser from the next character, and ObjectValue calls Value again for its
// members. A failure comes back as nullopt and is passed up without moving the cursor back, so
// parsing cannot go on after one.
struct JsonValue;
using JsonObject = std::vector<std::pair<std::string, JsonValue>>;
struct JsonValue {
    // The members sit behind a shared_ptr because JsonValue is still incomplete here and cannot
    // contain itself. Copies of a value therefore share one member list.
    std::variant<std::nullptr_t, double, std::string, std::shared_ptr<JsonObject>> value;

    // This and the two accessors below return null for another kind of value. The pointers lead
    // into this value and are good only while it lives unchanged.
    const JsonObject* Object() const {
        auto* o = std::get_if<std::shared_ptr<JsonObject>>(&value);
        return o ? o->get() : nullptr;
    }
    const std::string* String() const { return std::get_if<std::string>(&value); }
    const double* Number() const { return std::get_if<double>(&value); }
    bool IsNull() const { return std::holds_alternative<std::nullptr_t>(value); }
    // The member `name` of an object; null when absent or not an object.
    const JsonValue* operator[](const std::string& name) const {
        if (const JsonObject* o = Object()) {
            for (const auto& [key, member] : *o) {
                // With a repeated name the first member wins.
                if (key == name) return &member;
            }
        }
        return nullptr;
    }
};

class JsonReader {
public:
    static std::optional<JsonValue> Read(std::string_view text) {
        JsonReader reader{text};
        auto value = reader.Value();
        reader.Space();
        // Text left over after the value refuses the whole: in "{} {}" the cursor stops at 3 of 5.
        if (!value || reader.at_ != text.size()) return std::nullopt;
        return value;
    }

private:
    explicit JsonReader(std::string_view text) : text_(text) {}

    void Space() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    // Skips white space even when the character does not match, but steps over the character only
    // on a match.
    bool Take(char c) {
        Space();
        if (at_ < text_.size() && text_[at_] == c) return ++at_, true;
        return false;
    }

    std::optional<JsonValue> Value() {
        Space();
        if (at_ >= text_.size()) return std::nullopt;
        const char c = text_[at_];
        if (c == '{') return ObjectValue();
        if (c == '"') {
            auto s = StringValue();
            if (!s) return std::nullopt;
            return JsonValue{std::move(*s)};
        }
        // substr shortens itself near the end of the text, so a cut-off "nul" simply does not
        // match. For "nullx" the cursor stops at the x, which the caller then refuses.
        if (text_.substr(at_, 4) == "null") return at_ += 4, JsonValue{nullptr};
        // Whatever is left is tried as a number; "true" or "[" gives no number characters and so
        // reads as nothing.
        return NumberValue();
    }

    std::optional<JsonValue> ObjectValue() {
        Take('{');
        auto object = std::make_shared<JsonObject>();
        if (!Take('}')) {
            do {
                // StringValue expects the quote right at the cursor and skips no space itself.
                Space();
                auto name = StringValue();
                // This also refuses a trailing comma: after the comma in {"a":1,} the next
                // character is "}", not a quote.
                if (!name || !Take(':')) return std::nullopt;
                auto member = Value();
                if (!member) return std::nullopt;
                object->emplace_back(std::move(*name), std::move(*member));
            } while (Take(','));
            if (!Take('}')) return std::nullopt;
        }
        return JsonValue{object};
    }

    std::optional<std::string> StringValue() {
        if (at_ >= text_.size() || text_[at_] != '"') return std::nullopt;
        ++at_;
        std::string out;
        while (at_ < text_.size()) {
            // Unsigned, because with a signed char the bytes of UTF-8 text would be negative and
            // fall below 0x20.
            const unsigned char c = text_[at_++];
            if (c == '"') return out;
            if (c < 0x20) return std::nullopt;  // control characters must be escaped
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (at_ >= text_.size()) return std::nullopt;
            switch (text_[at_++]) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    if (at_ + 4 > text_.size()) return std::nullopt;
                    const std::string hex(text_.substr(at_, 4));
                    char* end = nullptr;
                    const long code = std::strtol(hex.c_str(), &end, 16);
                    // Conversion has to reach the end of the four characters, so "00g1" is
                    // refused. "0041" gives 0x41 and adds "A".
                    if (end != hex.c_str() + 4 || code >= 0x80)
                        return std::nullopt;  // only ASCII is escaped here
                    out += static_cast<char>(code);
                    at_ += 4;
                    break;
                }
                default:
                    return std::nullopt;
            }
        }
        // The text ended before the closing quote.
        return std::nullopt;
    }

    std::optional<JsonValue> NumberValue() {
        const size_t start = at_;
        // Gathers every character a number could hold and leaves the judging to strtod, which must
        // use them all: "1-2" is gathered whole, but strtod stops after the 1.
        while (at_ < text_.size() &&
               std::string_view("+-0123456789.eE").find(text_[at_]) != std::string_view::npos)
            ++at_;
        // strtod needs a terminated string, which a string_view does not promise.
        const std::string number(text_.substr(start, at_ - start));
        if (number.empty()) return std::nullopt;
        char* end = nullptr;
        const double value = std::strtod(number.c_str(), &end);
        if (end != number.c_str() + number.size()) return std::nullopt;
        return JsonValue{value};
    }

    std::string_view text_;
    size_t at_ = 0;
};
