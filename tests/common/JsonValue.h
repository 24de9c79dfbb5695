// A parsed JSON value, for tests that read what the game or its tools write: the analytics file,
// the scenario runner's lines. Strict, so that a fault in a writer shows: malformed text, a raw
// control character in a string, a \u escape that is not four hex digits or is half a surrogate
// pair, a number outside JSON's grammar or a name given twice in one object all parse to nothing
// rather than to a guess. An object keeps its members in the order they were written.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

class JsonValue {
public:
    using Array = std::vector<JsonValue>;
    using Object = std::vector<std::pair<std::string, JsonValue>>;  // in the order written

    static std::optional<JsonValue> Parse(std::string_view text);

    bool IsNull() const { return std::holds_alternative<std::nullptr_t>(value_); }
    bool IsBool() const { return std::holds_alternative<bool>(value_); }
    bool IsNumber() const { return std::holds_alternative<double>(value_); }
    bool IsString() const { return std::holds_alternative<std::string>(value_); }
    bool IsArray() const { return std::holds_alternative<Array>(value_); }
    bool IsObject() const { return std::holds_alternative<Object>(value_); }

    // The value as that type; a fallback when it is another type.
    bool Bool(bool fallback = false) const { return IsBool() ? std::get<bool>(value_) : fallback; }
    double Number(double fallback = 0) const { return IsNumber() ? std::get<double>(value_) : fallback; }
    std::string String(std::string fallback = {}) const { return IsString() ? std::get<std::string>(value_) : fallback; }
    const Array& Items() const;     // empty when not an array
    const Object& Members() const;  // empty when not an object

    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    // The member `key` of an object, or a null value when there is none.
    const JsonValue& operator[](std::string_view key) const;
    // The item at `index` of an array, or a null value when there is none.
    const JsonValue& operator[](size_t index) const;

    JsonValue() = default;
    explicit JsonValue(bool v) : value_(v) {}
    explicit JsonValue(double v) : value_(v) {}
    explicit JsonValue(std::string v) : value_(std::move(v)) {}
    explicit JsonValue(Array v) : value_(std::move(v)) {}
    explicit JsonValue(Object v) : value_(std::move(v)) {}

private:
    const JsonValue* Find(std::string_view key) const;

    std::variant<std::nullptr_t, bool, double, std::string, Array, Object> value_{nullptr};
};

// Every line of `text` that is a JSON value, parsed; other lines are skipped.
std::vector<JsonValue> ParseJsonLines(std::string_view text);
