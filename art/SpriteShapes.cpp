/*
 * Turns the layout of sprites (size, scale, pivot, borders) into a text table and back, so a
 * layout can be looked up by name without the sprite itself. Describe writes a header with the
 * build stamp, then one line per sprite. Use parses such text into one process-wide map, which
 * Find reads and Apply copies onto a sprite. Until a Use succeeds, Find returns nothing.
 */
#include "art/SpriteShapes.h"

#include <cstdio>
#include <map>
#include <sstream>

#include "art/ArtStamp.h"

namespace art {

namespace {

constexpr const char* HEADER = "quorvane-sprite-shapes";

std::map<std::string, SpriteShapes::Shape, std::less<>>& Table() {
    static std::map<std::string, SpriteShapes::Shape, std::less<>> table;
    return table;
}

// Nine significant digits read back as the same float.
std::string Number(float f) {
    // The longest results, such as "-1.17549435e-38", take 15 characters and the terminator, so 32
    // is ample; 0.1f becomes "0.100000001".
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(f));
    return text;
}

}  // namespace

std::string SpriteShapes::Describe(const std::vector<engine::SpritePtr>& sprites) {
    std::ostringstream out;
    out << HEADER << " " << std::hex << ART_BUILD_STAMP << std::dec << "\n";
    for (const engine::SpritePtr& s : sprites) {
        // A name with a space would not read back: such a sprite is simply drawn when wanted.
        if (!s || s->name.empty() || s->name.find_first_of(" \t\n") != std::string::npos) continue;
        out << s->name << " " << s->width << " " << s->height;
        for (float f : {s->pixelsPerUnit, s->pivot.x, s->pivot.y, s->borderLeft, s->borderBottom, s->borderRight,
                        s->borderTop})
            out << " " << Number(f);
        out << "\n";
    }
    return out.str();
}

// The old table goes first and rows gather in a local map, so a refused text leaves the table
// empty, never half filled.
bool SpriteShapes::Use(std::string_view table) {
    Clear();
    std::istringstream in{std::string(table)};
    std::string header;
    uint64_t stamp = 0;
    if (!(in >> header >> std::hex >> stamp >> std::dec) || header != HEADER || stamp != ART_BUILD_STAMP) return false;
    std::map<std::string, Shape, std::less<>> read;
    std::string line;
    std::getline(in, line);  // the rest of the header's line
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::istringstream fields(line);
        std::string name;
        Shape s;
        fields >> name >> s.width >> s.height >> s.pixelsPerUnit >> s.pivot.x >> s.pivot.y >> s.borderLeft >>
            s.borderBottom >> s.borderRight >> s.borderTop;
        std::string rest;
        // A line needs exactly ten fields: a missing one fails the stream, an eleventh lands in
        // `rest`. The negated comparison would also refuse NaN.
        if (!fields || (fields >> rest) || s.width <= 0 || s.height <= 0 || s.width > 16384 || s.height > 16384 ||
            !(s.pixelsPerUnit > 0))
            return false;
        // If a name comes twice, its last line wins.
        read[name] = s;
    }
    Table() = std::move(read);
    return true;
}

void SpriteShapes::Clear() { Table().clear(); }

// Returns a copy, which stays valid after Clear or another Use.
std::optional<SpriteShapes::Shape> SpriteShapes::Find(std::string_view name) {
    const auto& table = Table();
    if (auto found = table.find(name); found != table.end()) return found->second;
    return std::nullopt;
}

void SpriteShapes::Apply(const Shape& shape, engine::Sprite& s) {
    s.width = shape.width;
    s.height = shape.height;
    s.pixelsPerUnit = shape.pixelsPerUnit;
    s.pivot = shape.pivot;
    s.borderLeft = shape.borderLeft;
    s.borderBottom = shape.borderBottom;
    s.borderRight = shape.borderRight;
    s.borderTop = shape.borderTop;
}

}  // namespace art
