#pragma once

#include "game/SkinRole.h"
#include "platform/base/Rect.h"
#include "platform/res/Resources.h"

#include <array>
#include <string>
#include <vector>

namespace plat {
class ResourceModule;
}

// The "VOLUME" text of a perspective-pieces skin module: a word line with the
// pieces' scale at the board's near and far edge, then twelve piece lines in
// sprite order, each
//   name picture mask reflection reflectionMask shadowMask ax ay rx ry sx sy
// where (ax, ay), (rx, ry), (sx, sy) are the pixels of the piece, reflection
// and shadow pictures placed on the square's centre.
class VolumeSkinText {
public:
    // Scales above this are refused: the scaled pictures' sizes are taken as
    // integers and would overflow long before.
    static constexpr double MAX_SCALE = 16.0;

    struct Piece {
        std::string line; // the whole line, as the sprite reads it
        std::string name;
        std::string picture;
        std::string mask;
        std::string reflection;
        std::string reflectionMask;
        std::string shadowMask;
        CPoint anchor;
        CPoint reflectionAnchor;
        CPoint shadowAnchor;
    };

    // Fills text and returns true when the scales and twelve whole piece
    // lines of at least twelve items read; anything after is ignored. On
    // false, error says why.
    static bool Read(plat::ResourceBytes bytes, VolumeSkinText& text, std::string& error);

    // Checks from the pictures' headers that the piece's and the
    // reflection's masks are the size of their pictures (where the module
    // holds both); on false, error names the line.
    bool CheckPictures(const plat::ResourceModule& module, std::string& error) const;

    // Every picture the text names, each once, in text order.
    std::vector<std::string> PictureNames() const;

    double m_near = 1.0;
    double m_far = 1.0;
    std::array<Piece, SKIN_SPRITE_COUNT> m_pieces;
};
