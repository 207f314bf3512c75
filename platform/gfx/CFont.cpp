#include "platform/gfx/CFont.h"

#include "platform/gfx/FontFace.h"

#include <cstdlib>

BOOL CFont::CreatePointFont(int pointSize, const char* faceName, CDC*)
{
    plat::FontFace::Spec spec;
    spec.faceName = faceName ? faceName : "";
    // Tenths of a point at 96 pixels per inch: pixels = tenths * 96 / 720.
    spec.emPixels = (std::abs(pointSize) * 96 + 360) / 720;
    if (spec.emPixels <= 0)
        spec.emPixels = 1;
    m_face = plat::FontFace::Get(spec);
    return m_face ? TRUE : FALSE;
}

BOOL CFont::CreateFont(int height, int, int, int, int weight, BYTE italic, BYTE underline, BYTE strikeOut, BYTE,
                       BYTE, BYTE, BYTE, BYTE, const char* faceName)
{
    plat::FontFace::Spec spec;
    spec.faceName = faceName ? faceName : "";
    if (height < 0)
        spec.emPixels = -height;
    else if (height > 0)
        spec.cellPixels = height;
    else
        spec.cellPixels = 16;
    spec.weight = weight > 0 ? weight : 400;
    spec.italic = italic != 0;
    spec.underline = underline != 0;
    spec.strikeOut = strikeOut != 0;
    m_face = plat::FontFace::Get(spec);
    return m_face ? TRUE : FALSE;
}

BOOL CFont::DeleteObject()
{
    const bool was = m_face != nullptr;
    m_face.reset();
    return was ? TRUE : FALSE;
}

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
