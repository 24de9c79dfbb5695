// Writes JSON text a piece at a time, on one line and without spaces: objects and arrays with the
// commas between their entries, strings escaped as RFC 8259 asks and numbers in the shortest form
// that reads back exactly. The analytics file and the scenario runner both print through it.
//
//   JsonWriter json;
//   json.BeginObject().Key("name").String("game_end").Key("value").Number(1.0);
//   json.str();  // {"name":"game_end","value":1}
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& BeginArray();
    JsonWriter& End();  // closes the innermost open object or array; nothing when none is open

    // The name of the next member of the object being written.
    JsonWriter& Key(std::string_view name);

    JsonWriter& String(std::string_view text);
    // JSON has no NaN or infinity: a number that is not finite is written null.
    JsonWriter& Number(double value);
    JsonWriter& Number(float value);  // shortest for a float: 0.1f is 0.1, not 0.10000000149011612
    JsonWriter& Number(int value);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();

    // The text so far, with every object and array still open closed; the writer stays as it is.
    std::string str() const;

    // `text` as a quoted JSON string. Bytes from 0x80 up pass unchanged: the game's texts are UTF-8.
    static std::string Quote(std::string_view text);

private:
    struct Open {
        char closer;  // '}' or ']'
        bool empty;   // no entry written yet, so the next one needs no comma
    };

    JsonWriter& Begin(char opener, char closer);
    void BeforeEntry();  // the comma before an entry of the innermost container
    JsonWriter& Literal(std::string_view text);  // a number, true, false or null, as written

    std::string text_;
    std::vector<Open> open_;
    bool afterKey_ = false;  // a member's name is written and its value is next
};

}  // namespace platform
