/*
 * Parses and checks the perspective-pieces text: scales first, then one line per sprite. Each line
 * is taken whole from the outer stream and split by a second stream, so a short line cannot borrow
 * items from the next one.
 */
#include "game/VolumeSkinText.h"

#include "game/SkinTextStream.h"

namespace {

// The items of one piece line, read in order from the line itself so that
// the anchors parse as the word lines' integers do.
bool ReadPiece(VolumeSkinText::Piece& piece)
{
    const std::string& line = piece.line;
    SkinTextStream in(plat::ResourceBytes(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()));
    // The && chain reads strictly left to right and stops at the first missing item; items after
    // the twelfth are not looked at.
    return in.Word(piece.name) && in.Word(piece.picture) && in.Word(piece.mask) && in.Word(piece.reflection) &&
           in.Word(piece.reflectionMask) && in.Word(piece.shadowMask) && in.Int(piece.anchor.x) &&
           in.Int(piece.anchor.y) && in.Int(piece.reflectionAnchor.x) && in.Int(piece.reflectionAnchor.y) &&
           in.Int(piece.shadowAnchor.x) && in.Int(piece.shadowAnchor.y);
}

} // namespace

bool VolumeSkinText::Read(plat::ResourceBytes bytes, VolumeSkinText& text, std::string& error)
{
    SkinTextStream in(bytes);
    if (!in.Real(text.m_near) || !in.Real(text.m_far) || !in.SkipLineEnd()) {
        error = "VOLUME line 1: the piece scales cannot be read";
        return false;
    }
    if (text.m_near > MAX_SCALE || text.m_far > MAX_SCALE) {
        error = "VOLUME line 1: a piece scale is too large";
        return false;
    }
    for (std::size_t i = 0; i < text.m_pieces.size(); ++i) {
        Piece& piece = text.m_pieces[i];
        if (!in.Line(piece.line)) {
            error = "VOLUME line " + std::to_string(i + 2) + ": no whole piece line";
            return false;
        }
        if (!ReadPiece(piece)) {
            error = "VOLUME line " + std::to_string(i + 2) +
                    ": a piece needs six picture names and three anchor points";
            return false;
        }
    }
    error.clear();
    return true;
}

std::vector<std::string> VolumeSkinText::PictureNames() const
{
    std::vector<std::string> names;
    for (const Piece& piece : m_pieces)
        for (const std::string* name : {&piece.picture, &piece.mask, &piece.reflection, &piece.reflectionMask,
                                        &piece.shadowMask})
            SkinTextStream::AddName(names, *name);
    return names;
}
