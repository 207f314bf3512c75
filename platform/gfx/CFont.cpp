/*
 * Turns point sizes and logical heights into requests for a shared font face, which the font then
 * holds until it is recreated or deleted.
 */
#include "platform/gfx/CFont.h"

#include "platform/gfx/FontFace.h"

#include <cstdlib>

BOOL CFont::CreatePointFont(int pointSize, const char* faceName, CDC*)
{
    plat::FontFace::Request request;
    request.faceName = faceName ? faceName : "";
    // Tenths of a point at 96 pixels per inch: pixels = tenths * 96 / 720.
    request.emPixels = (std::abs(pointSize) * 96 + 360) / 720;
    if (request.emPixels <= 0)
        request.emPixels = 1;
    m_face = plat::FontFace::Get(request);
    return m_face ? TRUE : FALSE;
}

BOOL CFont::CreateFont(int height, int, int, int, int weight, BYTE italic, BYTE underline, BYTE strikeOut, BYTE,
                       BYTE, BYTE, BYTE, BYTE, const char* faceName)
{
    plat::FontFace::Request request;
    request.faceName = faceName ? faceName : "";
    if (height < 0)
        request.emPixels = -height;
    else if (height > 0)
        request.cellPixels = height;
    else
        request.cellPixels = 16;
    request.weight = weight > 0 ? weight : 400;
    request.italic = italic != 0;
    request.underline = underline != 0;
    request.strikeOut = strikeOut != 0;
    m_face = plat::FontFace::Get(request);
    return m_face ? TRUE : FALSE;
}

BOOL CFont::DeleteObject()
{
    const bool was = m_face != nullptr;
    m_face.reset();
    return was ? TRUE : FALSE;
}

// Built on the first call and shared by every caller, so changing or deleting this font affects
// them all.
CFont* CFont::SystemFont()
{
    // The system font: a sans face with a 16-pixel line.
    static CFont* font = [] {
        static CFont f;
        f.CreateFont(16, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "System");
        return &f;
    }();
    return font;
}
