// A UI text label, drawn with the game's font at `fontSize` canvas units.
#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor { UpperLeft,
                        UpperCenter,
                        UpperRight,
                        MiddleLeft,
                        MiddleCenter,
                        MiddleRight,
                        LowerLeft,
                        LowerCenter,
                        LowerRight };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 40;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool shadow = false;   // a soft drop shadow for text over busy backgrounds
    bool outline = false;  // a dark rim all round, so the text reads over anything, light or dark
    bool wrap = true;      // break lines at the rectangle's width
};

}  // namespace engine
