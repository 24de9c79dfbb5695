// A small JSON reader for tests that check what the game writes: objects keep their members in
// order. Throws std::runtime_error on anything that is not JSON.
#pragma once
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// Holds one JSON value as a variant and fills it by recursive descent. Parse owns the position in
// the text and passes it by reference; each parsing function leaves it just past what it read and
// throws where the text does not fit. ParseValue picks the branch from the first character, and
// ParseObject and ParseArray call it back for their contents. Tests then walk the result through
// the typed accessors, where std::get throws std::bad_variant_access if the value is of another
// type.
struct Json {
    using Object = std::vector<std::pair<std::string, Json>>;
    using Array = std::vector<Json>;
    // A default-made Json is null, as the first alternative is. The vectors keep their elements on
    // the heap, which is what lets a Json contain others.
    std::variant<std::nullptr_t, bool, double, std::string, Array, Object> value;

    bool IsObject() const { return std::holds_alternative<Object>(value); }
    const Object& object() const { return std::get<Object>(value); }
    const std::string& string() const { return std::get<std::string>(value); }
    double number() const { return std::get<double>(value); }
    // The member `name` of an object; throws when there is none.
    const Json& operator[](std::string_view name) const {
        // A linear search in text order: if a name occurs twice, the first member wins, though
        // both are kept.
        for (const auto& [key, member] : object())
            if (key == name) return member;
        throw std::runtime_error("no member " + std::string(name));
    }
    bool Has(std::string_view name) const {
        for (const auto& member : object())
            if (member.first == name) return true;
        return false;
    }

    static Json Parse(std::string_view text) {
        size_t pos = 0;
        Json json = ParseValue(text, pos);
        SkipSpace(text, pos);
        if (pos != text.size()) throw std::runtime_error("text after the value");
        return json;
    }

private:
    static void SkipSpace(std::string_view t, size_t& p) {
        while (p < t.size() && (t[p] == ' ' || t[p] == '\t' || t[p] == '\n' || t[p] == '\r')) ++p;
    }
    static void Expect(std::string_view t, size_t& p, char c) {
        SkipSpace(t, p);
        if (p >= t.size() || t[p] != c) throw std::runtime_error(std::string("expected ") + c);
        ++p;
    }
    static Json ParseValue(std::string_view t, size_t& p) {
        SkipSpace(t, p);
        if (p >= t.size()) throw std::runtime_error("expected a value");
        const char c = t[p];
        if (c == '{') return ParseObject(t, p);
        if (c == '[') return ParseArray(t, p);
        if (c == '"') return Json{ParseString(t, p)};
        for (auto [word, json] :
             {std::pair{"true", Json{true}}, {"false", Json{false}}, {"null", Json{nullptr}}}) {
            // Only the word itself is matched; what follows is left to the caller. "truex" reads
            // as true, then Parse throws at the x.
            if (t.substr(p, std::string_view(word).size()) == word) {
                p += std::string_view(word).size();
                return json;
            }
        }
        // strtod needs a terminated string, which a view does not promise, hence the copy.
        const std::string rest(t.substr(p, 64));
        char* end = nullptr;
        const double number = std::strtod(rest.c_str(), &end);
        if (end == rest.c_str()) throw std::runtime_error("expected a value");
        // Steps over only what strtod used: for "12, 3" that is two characters, which leaves the
        // comma for the caller.
        p += end - rest.c_str();
        return Json{number};
    }
    static Json ParseObject(std::string_view t, size_t& p) {
        Object members;
        Expect(t, p, '{');
        SkipSpace(t, p);
        // The empty object is settled before the loop, since the loop demands a name after each
        // comma: {"a":1,} throws.
        if (p < t.size() && t[p] == '}') {
            ++p;
            return Json{std::move(members)};
        }
        for (;;) {
            SkipSpace(t, p);
            std::string name = ParseString(t, p);
            Expect(t, p, ':');
            members.emplace_back(std::move(name), ParseValue(t, p));
            SkipSpace(t, p);
            if (p < t.size() && t[p] == '}') {
                ++p;
                return Json{std::move(members)};
            }
            Expect(t, p, ',');
        }
    }
    static Json ParseArray(std::string_view t, size_t& p) {
        Array items;
        Expect(t, p, '[');
        SkipSpace(t, p);
        if (p < t.size() && t[p] == ']') {
            ++p;
            return Json{std::move(items)};
        }
        for (;;) {
            items.push_back(ParseValue(t, p));
            SkipSpace(t, p);
            if (p < t.size() && t[p] == ']') {
                ++p;
                return Json{std::move(items)};
            }
            Expect(t, p, ',');
        }
    }
    // Simple escapes only: enough for what the game writes.
    static std::string ParseString(std::string_view t, size_t& p) {
        Expect(t, p, '"');
        std::string out;
        while (p < t.size() && t[p] != '"') {
            // Stepping to the character after the backslash keeps an escaped quote from ending the
            // string. A backslash that ends the text is copied, and the missing quote then throws
            // below.
            if (t[p] == '\\' && p + 1 < t.size()) {
                const char e = t[++p];
                out += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
            } else {
                out += t[p];
            }
            ++p;
        }
        Expect(t, p, '"');
        return out;
    }
};
