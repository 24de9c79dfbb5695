#include "frontend/sdl/PngFile.h"

#include <png.h>
#include <sys/stat.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

namespace frontend {

namespace {

// libpng reports errors by longjmp; the message is kept for the caller.
void OnError(png_structp png, png_const_charp message) {
    auto* why = static_cast<std::string*>(png_get_error_ptr(png));
    if (why) *why = message ? message : "libpng failed";
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

}  // namespace

bool WritePng(const std::string& path, const uint8_t* rgba, int width, int height, int pitch, std::string* why) {
    std::string reason;
    auto fail = [&](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    if (!rgba || width <= 0 || height <= 0 || pitch < width * 4) return fail("no pixels to write");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return fail("cannot open the file for writing");
    // Only a regular file is removed after a failure: never a device or a pipe named as the path.
    struct stat st {};
    const volatile bool regular = fstat(fileno(file), &st) == 0 && S_ISREG(st.st_mode);  // kept over the jump
    auto discard = [&] {
        std::fclose(file);
        if (regular) std::remove(path.c_str());
    };
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &reason, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        discard();
        return fail("no memory for the PNG writer");
    }
    // Nothing below owns a resource that the jump would leak: the rows are the caller's.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        discard();
        return fail(reason.empty() ? "libpng failed" : reason);
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Speed over size: a screenshot is written while the player (or a test) waits for it.
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, rgba + static_cast<size_t>(y) * pitch);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::fflush(file) != 0) {
        discard();
        return fail("the file could not be finished");
    }
    if (std::fclose(file) != 0) {
        if (regular) std::remove(path.c_str());
        return fail("the file could not be finished");
    }
    return true;
}

}  // namespace frontend
