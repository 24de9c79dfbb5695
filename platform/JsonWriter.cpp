/*
 * Builds JSON text by appending to one string, with no document tree in between. Values and names
 * pass through BeforeEntry, which decides whether a comma is due from two pieces of state:
 * `open_`, the stack of open containers, and `afterKey_`, set between a name and its value. Calls
 * come in the order of the text, with Key before a member's value; End and Key fill in null for a
 * name left without one.
 */
#include "platform/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <type_traits>

namespace platform {

namespace {

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char ch : text) {
        // Bytes of multi-byte UTF-8 characters are 0x80 and above; as a signed char they would be
        // negative and pass the c < 0x20 test below.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {  // every other control character must be escaped too
                    char code[8];
                    std::snprintf(code, sizeof code, "\\u%04x", c);
                    out += code;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

// The shortest text that reads back as `value`.
template <class T>
std::string NumberText(T value) {
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return "null";
    }
    char text[32];  // room for the longest shortest double, "-2.2250738585072014e-308"
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace

std::string JsonWriter::Quote(std::string_view text) {
    std::string out;
    AppendQuoted(out, text);
    return out;
}

// In [1,2] the first value finds `empty` true and adds no comma; the second finds it false and
// adds one.
void JsonWriter::BeforeEntry() {
    if (afterKey_) {  // the value of a member: its name already took the comma
        afterKey_ = false;
        return;
    }
    if (open_.empty()) return;
    if (!open_.back().empty) text_ += ',';
    open_.back().empty = false;
}

JsonWriter& JsonWriter::Begin(char opener, char closer) {
    BeforeEntry();
    text_ += opener;
    open_.push_back({closer, true});
    return *this;
}

JsonWriter& JsonWriter::BeginObject() { return Begin('{', '}'); }

JsonWriter& JsonWriter::BeginArray() { return Begin('[', ']'); }

JsonWriter& JsonWriter::End() {
    if (open_.empty()) return *this;
    if (afterKey_) Null();  // a name left without its value would make the text unreadable
    text_ += open_.back().closer;
    open_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
    // Null also clears `afterKey_`, so the BeforeEntry below can write the comma before the new
    // name.
    if (afterKey_) Null();  // the previous name got no value
    BeforeEntry();
    AppendQuoted(text_, name);
    text_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
    BeforeEntry();
    AppendQuoted(text_, text);
    return *this;
}

JsonWriter& JsonWriter::Number(double value) { return Literal(NumberText(value)); }

// Kept apart from double so that 0.1f comes out as 0.1, not 0.10000000149011612.
JsonWriter& JsonWriter::Number(float value) { return Literal(NumberText(value)); }

JsonWriter& JsonWriter::Number(int value) { return Literal(NumberText(value)); }

JsonWriter& JsonWriter::Bool(bool value) { return Literal(value ? "true" : "false"); }

JsonWriter& JsonWriter::Null() { return Literal("null"); }

JsonWriter& JsonWriter::Literal(std::string_view text) {
    BeforeEntry();
    text_ += text;
    return *this;
}

// Completes a copy, innermost container first, so the writer can go on afterwards: after {"a":[1
// it returns {"a":[1]} while `text_` stays open.
std::string JsonWriter::str() const {
    std::string out = text_;
    if (afterKey_) out += "null";
    for (auto it = open_.rbegin(); it != open_.rend(); ++it) out += it->closer;
    return out;
}

}  // namespace platform
