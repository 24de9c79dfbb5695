// The game's JSON, through nlohmann-json: the analytics file and the scenario runner write with it,
// the remote configuration reads with it. Objects keep their members in the order they were added;
// text comes out on one line without spaces.
//
//   platform::Json line;
//   line["name"] = "game_end";
//   line["value"] = platform::JsonNumber(1.0);
//   platform::JsonText(line);  // {"name":"game_end","value":1}
#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

using Json = nlohmann::ordered_json;

// One line of JSON text. A text that is not valid UTF-8 has each bad byte written as U+FFFD, so
// the line is always JSON a reader accepts.
std::string JsonText(const Json& value);

// `text` as a quoted JSON string (for messages that quote a word back to the user).
std::string JsonQuote(std::string_view text);

// A number the way a reader expects to see it: a whole number as an integer (1, not 1.0), any
// other by its shortest exact digits; a float by its own digits (0.1f is 0.1, not
// 0.10000000149011612). JSON has no NaN or infinity: those are null.
Json JsonNumber(double value);
Json JsonNumber(float value);

}  // namespace platform
