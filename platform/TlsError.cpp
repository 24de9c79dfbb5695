/*
 * A fixed 200-byte buffer takes mbedTLS's text, cut to fit, before line breaks become spaces.
 */
#include "platform/TlsError.h"

#include <mbedtls/error.h>

namespace platform {

std::string TlsError(int code) {
    char text[200] = {};
    mbedtls_strerror(code, text, sizeof text);
    std::string line = text;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    return line;
}

}  // namespace platform
