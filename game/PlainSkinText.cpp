/*
 * Parses the text of a flat-pieces skin into piece records and checks the pictures they name
 * against a resource module. Read fills the records; CheckPictures and PictureNames work on what
 * it left there, so it runs first. Failures come back as false with a message that counts lines
 * from 1.
 */
#include "game/PlainSkinText.h"

#include "game/SkinFolder.h"
#include "game/SkinTextStream.h"

bool PlainSkinText::Read(plat::ResourceBytes bytes, PlainSkinText& text, std::string& error)
{
    SkinTextStream in(bytes);
    // Pieces are filled in place, so after a false return the ones before the bad line already
    // hold new values.
    for (std::size_t i = 0; i < text.m_pieces.size(); ++i) {
        Piece& piece = text.m_pieces[i];
        if (!in.Line(piece.line)) {
            error = "PLAIN line " + std::to_string(i + 1) + ": no whole piece line";
            return false;
        }
        const std::vector<std::string> items = SkinTextStream::Items(piece.line);
        if (items.size() < 3) {
            error = "PLAIN line " + std::to_string(i + 1) + ": a piece needs a name, a picture and a mask";
            return false;
        }
        piece.name = items[0];
        piece.picture = items[1];
        piece.mask = items[2];
    }
    error.clear();
    return true;
}

bool PlainSkinText::CheckPictures(const plat::ResourceModule& module, std::string& error) const
{
    for (std::size_t i = 0; i < m_pieces.size(); ++i) {
        const Piece& piece = m_pieces[i];
        const auto picture = SkinFolder::PictureSize(module, piece.picture);
        const auto mask = SkinFolder::PictureSize(module, piece.mask);
        // Sizes are compared only when both were obtained; a picture without one does not fail
        // this check.
        if (picture && mask && *picture != *mask) {
            error = "PLAIN line " + std::to_string(i + 1) + ": the mask " + piece.mask + " differs in size from " +
                    piece.picture;
            return false;
        }
    }
    error.clear();
    return true;
}

std::vector<std::string> PlainSkinText::PictureNames() const
{
    std::vector<std::string> names;
    for (const Piece& piece : m_pieces) {
        SkinTextStream::AddName(names, piece.picture);
        SkinTextStream::AddName(names, piece.mask);
    }
    return names;
}
