// mbedTLS's text for one of its error codes, on one line.
#pragma once
#include <string>

namespace platform {

std::string TlsError(int code);

}  // namespace platform
