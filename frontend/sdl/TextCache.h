// Text labels as textures: DejaVu Sans (and Bold), rendered white at the exact pixel size the label
// shows at and kept until the label changes, so steady frames render no text. The pixels come from
// the build's rasterizer (SDL_ttf on the desktop, stb_truetype where there is no SDL_ttf).
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "frontend/sdl/TextRasterizer.h"

struct SDL_Renderer;
struct SDL_Texture;

// Where the fonts are: the system's DejaVu on the desktop; a build that ships its own sets this.
#ifndef QV_FONT_DIR
#define QV_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace frontend {

struct TextTexture {
    SDL_Texture* texture = nullptr;  // nullptr: nothing to draw (empty text, or it failed once)
    int width = 0, height = 0;       // pixels
};

class TextCache {
public:
    static constexpr const char* REGULAR_FONT = QV_FONT_DIR "/DejaVuSans.ttf";
    static constexpr const char* BOLD_FONT = QV_FONT_DIR "/DejaVuSans-Bold.ttf";

    // Opens the two fonts with the build's rasterizer; a missing font is logged once and its text
    // is not drawn.
    TextCache(SDL_Renderer* renderer, const char* regularPath = REGULAR_FONT, const char* boldPath = BOLD_FONT);
    // Draws with this rasterizer instead (tests hold the two side by side).
    TextCache(SDL_Renderer* renderer, std::unique_ptr<TextRasterizer> rasterizer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool HasFonts() const { return rasterizer_ && rasterizer_->HasFonts(); }
    // `text` at `pixelSize`, broken into lines at `wrapWidth` pixels (0: only at line breaks),
    // the lines aligned among themselves by `align`.
    const TextTexture& Get(std::string_view text, int pixelSize, bool bold, int wrapWidth, TextAlign align);
    // Frees labels no frame has shown for a while (a score that counted up leaves many behind).
    void Sweep();
    // A scene has been loaded: the labels of every text but `texts` (those the new scene holds)
    // go at once, before the new scene's are made.
    void KeepOnly(const std::vector<std::string>& texts);
    size_t size() const { return entries_.size(); }
    // How many labels were rendered so far: tells tests and benchmarks whether a frame re-rendered text.
    long long renders() const { return renders_; }

private:
    struct KeyView {
        std::string_view text;
        int size, wrap, align;
        bool bold;
    };
    struct Key {
        std::string text;
        int size, wrap, align;
        bool bold;
    };
    struct Less {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return std::tie(a.size, a.bold, a.wrap, a.align, a.text) <
                   std::tie(b.size, b.bold, b.wrap, b.align, b.text);
        }
    };
    struct Entry {
        TextTexture image;
        long long lastUsed = 0;
    };
    TextTexture Render(const KeyView& key);

    SDL_Renderer* renderer_;
    std::unique_ptr<TextRasterizer> rasterizer_;
    std::map<Key, Entry, Less> entries_;
    long long frame_ = 0;
    long long renders_ = 0;
};

}  // namespace frontend
