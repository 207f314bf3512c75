#pragma once

#include "game/VolumeSkinText.h"
#include "toolkit/JpegImage.h"

#include <array>

namespace plat {
class ResourceModule;
}

// What the board view takes from a perspective-pieces skin module, decoded:
// the pieces' scales at the near and far edge and per sprite its name, the
// piece picture (full opacity), its reflection (alpha 100 of 255), its
// shadow (black, alpha the inverted shadow mask at 110 of 255) and the three
// anchor points. Missing pictures are reported by the picture loader and
// stay empty.
class VolumeSkin {
public:
    static constexpr int REFLECTION_ALPHA = 100;
    static constexpr int SHADOW_ALPHA = 110;

    struct Piece {
        CString name;
        CJpegImage picture;
        CJpegImage reflection;
        CJpegImage shadow;
        CPoint anchor;
        CPoint reflectionAnchor;
        CPoint shadowAnchor;
    };

    void Load(const VolumeSkinText& text, const plat::ResourceModule& module);

    VolumeSkinText m_text;
    std::array<Piece, SKIN_SPRITE_COUNT> m_pieces;
};
