/*
 * Decodes the pieces in text order, using each mask twice: as the picture's alpha channel and
 * alone as the shadow.
 */
#include "game/PlainSkin.h"

void PlainSkin::Load(const PlainSkinText& text, const plat::ResourceModule& module)
{
    m_text = text;
    for (std::size_t i = 0; i < m_pieces.size(); ++i) {
        const PlainSkinText::Piece& line = text.m_pieces[i];
        Piece& piece = m_pieces[i];
        piece.name = CString(line.name);
        piece.picture.LoadWithAlpha(line.picture.c_str(), line.mask.c_str(), 255, &module);
        // Loaded separately so the shadow can be drawn without the picture.
        piece.dropShadow.LoadMask(line.mask.c_str(), 255, &module, FALSE);
    }
}
