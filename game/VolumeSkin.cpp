/*
 * Turns a parsed perspective-pieces text into decoded pictures, sprite by sprite, with the text
 * and the module taken from the same skin. Nothing is returned, so a picture that fails to load
 * does not stop the ones after it.
 */
#include "game/VolumeSkin.h"

void VolumeSkin::Load(const VolumeSkinText& text, const plat::ResourceModule& module)
{
    m_text = text;
    for (std::size_t i = 0; i < m_pieces.size(); ++i) {
        const VolumeSkinText::Piece& line = text.m_pieces[i];
        Piece& piece = m_pieces[i];
        piece.name = CString(line.name);
        piece.picture.LoadWithAlpha(line.picture.c_str(), line.mask.c_str(), 255, &module);
        piece.reflection.LoadWithAlpha(line.reflection.c_str(), line.reflectionMask.c_str(), REFLECTION_ALPHA,
                                       &module);
        piece.shadow.LoadMask(line.shadowMask.c_str(), SHADOW_ALPHA, &module, TRUE);
        piece.anchor = line.anchor;
        piece.reflectionAnchor = line.reflectionAnchor;
        piece.shadowAnchor = line.shadowAnchor;
    }
}
