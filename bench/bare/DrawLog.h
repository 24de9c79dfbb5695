// The file draw_recorder writes and `bare_window replay` reads: a header, then one record after
// another, each an operation code and its fields in the machine's own byte order (the file never
// leaves the machine that wrote it). Textures are named by numbers from 1; 0 is none (the window).
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace drawlog {

constexpr char MAGIC[8] = {'Q', 'V', 'D', 'R', 'A', 'W', 'S', '1'};

enum class Op : uint8_t {
    Create = 1,  // id, format, access, w, h
    Update,      // id, SDL_Rect, byte count, the bytes (rows packed)
    Destroy,     // id
    BlendMode,   // id, mode
    ScaleMode,   // id, mode
    ColorMod,    // id, r, g, b
    AlphaMod,    // id, a
    Target,      // id (0: the window)
    Clip,        // flag, SDL_Rect if set
    DrawColor,   // r, g, b, a
    DrawBlend,   // mode
    Clear,
    FillRect,  // flag, SDL_Rect if set
    Copy,      // id, flag + SDL_Rect, flag + SDL_Rect
    CopyF,     // id, flag + SDL_Rect, flag + SDL_FRect
    Geometry,  // id, vertex count, index count, the SDL_Vertex records, the int indices
    Present,   // output width, height
};

inline void WriteHeader(std::FILE* out) { std::fwrite(MAGIC, 1, sizeof MAGIC, out); }
inline bool HeaderOk(const uint8_t* data, size_t size) {
    return size >= sizeof MAGIC && std::memcmp(data, MAGIC, sizeof MAGIC) == 0;
}

}  // namespace drawlog
