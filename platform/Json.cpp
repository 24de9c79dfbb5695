#include "platform/Json.h"

#include <cmath>

#include "platform/DecimalText.h"

namespace platform {

std::string JsonText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string JsonQuote(std::string_view text) { return JsonText(Json(std::string(text))); }

Json JsonNumber(double value) {
    if (!std::isfinite(value)) return nullptr;
    // Whole numbers within 2^53 are exact as integers; -0 keeps its sign as a float.
    if (value == std::trunc(value) && std::fabs(value) < 9007199254740992.0 && !(value == 0 && std::signbit(value)))
        return static_cast<int64_t>(value);
    return value;
}

Json JsonNumber(float value) {
    if (!std::isfinite(value)) return nullptr;
    // The float's shortest digits read back as a double print as those same digits.
    double wide = 0;
    ParseDecimal(ShortestText(value), wide);
    return JsonNumber(wide);
}

}  // namespace platform
