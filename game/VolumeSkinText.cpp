/*
 * Parses the VOLUME text of a perspective-pieces skin: a line with two scales, then one line per
 * sprite. Read fills the structure and must succeed before the other two methods have names to
 * work on. CheckPictures then compares picture and mask sizes in the module, and PictureNames
 * lists what the pieces refer to. Failures come back as false with a message naming the text line.
 */
#include "game/VolumeSkinText.h"

#include "game/SkinFolder.h"
#include "game/SkinTextStream.h"

#include <utility>

namespace {

// The items of one piece line, read in order from the line itself so that
// the anchors parse as the word lines' integers do.
bool ReadPiece(VolumeSkinText::Piece& piece)
{
    // The && chain stops at the first item that fails, and its order is the column order of the
    // line: six names, then three x and y pairs. Items after the twelfth are not looked at.
    const std::string& line = piece.line;
    SkinTextStream in(plat::ResourceBytes(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()));
    return in.Word(piece.name) && in.Word(piece.picture) && in.Word(piece.mask) && in.Word(piece.reflection) &&
           in.Word(piece.reflectionMask) && in.Word(piece.shadowMask) && in.Int(piece.anchor.x) &&
           in.Int(piece.anchor.y) && in.Int(piece.reflectionAnchor.x) && in.Int(piece.reflectionAnchor.y) &&
           in.Int(piece.shadowAnchor.x) && in.Int(piece.shadowAnchor.y);
}

} // namespace

// On failure text may be partly filled, since values are stored as they are read; use it only
// after true.
bool VolumeSkinText::Read(plat::ResourceBytes bytes, VolumeSkinText& text, std::string& error)
{
    SkinTextStream in(bytes);
    // The piece lines are read whole, so the scale line is left at its line
    // feed, whatever blanks stand before its line end.
    if (!in.Real(text.m_near) || !in.Real(text.m_far) || !in.SkipPastLineEnd()) {
        error = "VOLUME line 1: the piece scales cannot be read";
        return false;
    }
    if (text.m_near > MAX_SCALE || text.m_far > MAX_SCALE) {
        error = "VOLUME line 1: a piece scale is too large";
        return false;
    }
    // A piece at scale 0 or below has no picture at all.
    if (text.m_near <= 0 || text.m_far <= 0) {
        error = "VOLUME line 1: the piece scales must be above 0";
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

// Compares sizes only where both are known: a picture or mask without a size passes here. The
// shadow mask has no partner picture, so it is left out.
bool VolumeSkinText::CheckPictures(const plat::ResourceModule& module, std::string& error) const
{
    for (std::size_t i = 0; i < m_pieces.size(); ++i) {
        const Piece& piece = m_pieces[i];
        const std::pair<const std::string*, const std::string*> pairs[] = {
            {&piece.picture, &piece.mask}, {&piece.reflection, &piece.reflectionMask}};
        for (const auto& [picture, mask] : pairs) {
            const auto pictureSize = SkinFolder::PictureSize(module, *picture);
            const auto maskSize = SkinFolder::PictureSize(module, *mask);
            if (pictureSize && maskSize && *pictureSize != *maskSize) {
                error = "VOLUME line " + std::to_string(i + 2) + ": the mask " + *mask + " differs in size from " +
                        *picture;
                return false;
            }
        }
    }
    error.clear();
    return true;
}

// Names come in order of first use and without repeats, as AddName skips one already listed. The
// piece's own name is no picture and is not included.
std::vector<std::string> VolumeSkinText::PictureNames() const
{
    std::vector<std::string> names;
    for (const Piece& piece : m_pieces)
        for (const std::string* name : {&piece.picture, &piece.mask, &piece.reflection, &piece.reflectionMask,
                                        &piece.shadowMask})
            SkinTextStream::AddName(names, *name);
    return names;
}
