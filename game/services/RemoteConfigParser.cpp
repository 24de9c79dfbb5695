#include "game/services/RemoteConfigParser.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace game {

namespace {

using Json = nlohmann::json;

// Walks the answer as nlohmann-json reads it, keeping the top level's whole 32-bit numbers and
// checking the rest only for being JSON. Returning false stops the reading.
class SettingsReader : public nlohmann::json_sax<Json> {
public:
    RemoteConfigParser::Settings settings;
    std::string error;

    bool null() override { return Value(std::nullopt); }
    bool boolean(bool) override { return Value(std::nullopt); }
    bool number_integer(number_integer_t v) override { return Value(Fit(v)); }
    bool number_unsigned(number_unsigned_t v) override {
        return Value(v <= static_cast<number_unsigned_t>(std::numeric_limits<int32_t>::max())
                         ? std::optional<int32_t>(static_cast<int32_t>(v))
                         : std::nullopt);
    }
    bool number_float(number_float_t, const string_t&) override { return Value(std::nullopt); }
    bool string(string_t&) override { return Value(std::nullopt); }
    bool binary(binary_t&) override { return Value(std::nullopt); }

    bool start_object(std::size_t) override { return Open(); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override {
        if (depth == 0) return Refuse("expected an object");
        return Open();
    }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override {
        if (depth == 1) member = name;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
        if (error.empty()) error = Reason(ex.what()) + " at byte " + std::to_string(position > 0 ? position - 1 : 0);
        return false;
    }

private:
    static std::optional<int32_t> Fit(number_integer_t v) {
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
        return static_cast<int32_t>(v);
    }
    // nlohmann's message without its "[json.exception...] parse error at line 1, column 5: " head
    // and without the answer's own bytes it quotes ("last read: '...'"): the log line says what
    // was wrong and where, and repeats nothing the server sent.
    static std::string Reason(const std::string& what) {
        const auto head = what.find(": ");
        std::string reason = head == std::string::npos ? what : what.substr(head + 2);
        const std::string quote = "; last read: '";
        const auto from = reason.find(quote);
        if (from == std::string::npos) return reason;
        const auto expected = reason.rfind("'; expected ");
        if (expected != std::string::npos && expected >= from + quote.size())
            return reason.erase(from, expected + 1 - from);
        return reason.erase(from);
    }

    // A member of the top level gets its value: a later value that is not a setting drops an
    // earlier one of the same name.
    bool Value(std::optional<int32_t> integer) {
        if (depth == 0) return Refuse("expected an object");
        if (depth != 1) return true;
        if (integer)
            settings[member] = *integer;
        else
            settings.erase(member);
        return true;
    }
    bool Open() {
        if (depth == 1) settings.erase(member);  // an object or array is no setting
        if (++depth > RemoteConfigParser::MAX_DEPTH)
            return Refuse("nested more than " + std::to_string(RemoteConfigParser::MAX_DEPTH) + " levels deep");
        return true;
    }
    bool Close() {
        --depth;
        return true;
    }
    bool Refuse(std::string why) {
        if (error.empty()) error = std::move(why);
        return false;
    }

    int depth = 0;
    std::string member;
};

}  // namespace

std::optional<RemoteConfigParser::Settings> RemoteConfigParser::Parse(std::string_view json, std::string* why) {
    auto fail = [&](std::string reason) -> std::optional<Settings> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // The reader takes a NUL as the end of the text and skips a byte-order mark; neither is JSON.
    if (const auto nul = json.find('\0'); nul != std::string_view::npos)
        return fail("NUL byte at byte " + std::to_string(nul));
    if (json.starts_with("\xEF\xBB\xBF")) return fail("byte-order mark before the object at byte 0");
    SettingsReader reader;
    const bool read = Json::sax_parse(json.begin(), json.end(), &reader, nlohmann::json::input_format_t::json, true);
    if (!read) return fail(reader.error.empty() ? std::string("not JSON") : reader.error);
    return std::move(reader.settings);
}

}  // namespace game
