#pragma once

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "toolkit/JpegImage.h"

#include <cstdint>
#include <string_view>
#include <vector>

class CDC;

// A small bitmap font whose glyphs are cut from one picture strip with an
// alpha mask. Its TXT resource holds, on CR LF lines:
//   COLOUR MASK      the strip's two JPEG resources
//   C X              one line per glyph: the character and the strip column
//                    where its glyph begins, in increasing X
// Glyph i covers columns x[i] .. x[i+1] - 2 (x past the last glyph is the
// strip's width): the column after each glyph stays unused.
class CDigitFont {
public:
    CDigitFont() = default;
    virtual ~CDigitFont() = default;

    // Reads the font resource txtName; a missing one is reported in the
    // system message box and leaves the font empty. FALSE when the font is empty.
    BOOL Load(const char* txtName);
    // Reads the glyph table from the font text; the strip comes from the
    // pictures its first line names. Glyphs whose columns do not increase or
    // lie past the strip are dropped, with all that follow them.
    BOOL LoadFromText(std::string_view text);

    // Draws text (upper-cased) with its top-left corner at (x, y); a
    // character without a glyph leaves a gap of m_defaultAdvance + 1 pixels.
    void DrawText(int x, int y, const CString& text, CDC* dc);
    int GetHeight() const { return m_strip.GetHeight(); }
    int GetGlyphCount() const { return static_cast<int>(m_chars.size()); }

private:
    // The glyph of character c, or -1.
    int FindGlyph(unsigned char c) const;
    int GlyphWidth(int i) const { return m_xStarts[static_cast<std::size_t>(i) + 1] - m_xStarts[static_cast<std::size_t>(i)] - 1; }

    CJpegImage m_strip;
    std::vector<std::uint16_t> m_xStarts;   // one per glyph, then the strip's width
    std::vector<std::uint16_t> m_chars;     // character codes 0..255, in file order
    int m_defaultAdvance = 5;
};
