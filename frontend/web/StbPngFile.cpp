// The web build's PNG writer (the one frontend/sdl/PngFile.h declares): emscripten has no libpng
// or zlib offline, and stb_image_write carries its own deflate. A screenshot in the page lands in
// its in-memory file system.
#include <cstdio>
#include <string>
#include <vector>

#include "frontend/sdl/PngFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace frontend {

namespace {

void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

bool WritePng(const std::string& path, const uint8_t* rgba, int width, int height, int pitch, std::string* why) {
    auto fail = [&](const char* text) {
        if (why) *why = text;
        return false;
    };
    if (!rgba || width <= 0 || height <= 0 || pitch < width * 4) return fail("no pixels to write");
    std::vector<unsigned char> png;
    if (!stbi_write_png_to_func(Append, &png, width, height, 4, rgba, pitch)) return fail("the picture could not be encoded");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return fail("cannot open the file for writing");
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    if (std::fclose(file) != 0 || !written) {
        std::remove(path.c_str());
        return fail("the file could not be finished");
    }
    return true;
}

}  // namespace frontend
