#pragma once

#include "game/PlainSkinText.h"
#include "toolkit/JpegImage.h"

#include <array>

namespace plat {
class ResourceModule;
}

// What the board view takes from a flat-pieces skin module, decoded: per
// sprite its name, the picture with the mask as alpha, and the mask alone as
// a black picture, the dragged piece's drop shadow. Missing pictures are
// reported by the picture loader and stay empty.
class PlainSkin {
public:
    struct Piece {
        CString name;
        CJpegImage picture;
        CJpegImage dropShadow;
    };

    void Load(const PlainSkinText& text, const plat::ResourceModule& module);

    PlainSkinText m_text;
    std::array<Piece, SKIN_SPRITE_COUNT> m_pieces;
};
