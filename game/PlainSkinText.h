#pragma once

#include "game/SkinRole.h"
#include "platform/res/Resources.h"

#include <array>
#include <string>
#include <vector>

namespace plat {
class ResourceModule;
}

// The "PLAIN" text of a flat-pieces skin module: twelve piece lines in
// sprite order (Black pawn, knight, bishop, rook, queen, king, then White's),
// each "name picture mask". The mask is the picture's alpha channel and the
// dragged piece's drop shadow.
class PlainSkinText {
public:
    struct Piece {
        std::string line; // the whole line, as the sprite reads it
        std::string name;
        std::string picture;
        std::string mask;
    };

    // Fills text and returns true when twelve whole piece lines of at least
    // three items each read; items after the third and lines after the
    // twelfth are ignored. On false, error says why.
    static bool Read(plat::ResourceBytes bytes, PlainSkinText& text, std::string& error);

    // Checks from the pictures' headers that every mask is the size of its
    // picture (where the module holds both); on false, error names the line.
    bool CheckPictures(const plat::ResourceModule& module, std::string& error) const;

    // Every picture the text names, each once, in text order.
    std::vector<std::string> PictureNames() const;

    std::array<Piece, SKIN_SPRITE_COUNT> m_pieces;
};
