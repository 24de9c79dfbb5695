// Writes a frame's pixels as a PNG file, made for speed rather than the smallest file: zlib's
// fastest level and one cheap row filter. Screenshots and the start-up comparison write through it.
#pragma once
#include <cstdint>
#include <string>

namespace frontend {

// `rgba`: `height` rows of `width` 8-bit RGBA pixels, `pitch` bytes apart. False, with the reason
// in *why, when the file cannot be written; a half-written regular file is removed
// (a device or a pipe at the path is left alone).
bool WritePng(const std::string& path, const uint8_t* rgba, int width, int height, int pitch, std::string* why);

}  // namespace frontend
