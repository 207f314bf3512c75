/*
 * Turns a text table and a picture strip into parallel lists of characters and start columns, then
 * draws text by copying column ranges from the strip. One extra start column closes the last
 * glyph, so each width is the distance to the next start less one.
 */
#include "toolkit/DigitFont.h"

#include "platform/gfx/CDC.h"
#include "platform/res/Resources.h"
#include "toolkit/LayoutReader.h"
#include "toolkit/SystemMessage.h"

BOOL CDigitFont::Load(const char* txtName)
{
    m_strip = CJpegImage();
    m_xStarts.clear();
    m_chars.clear();
    const auto bytes = plat::FindProgramResource("TXT", txtName ? txtName : "");
    if (!bytes) {
        CString text;
        text.Format("can't find resources: %s", txtName ? txtName : "");
        ShowSystemMessage(text);
        return FALSE;
    }
    return LoadFromText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

BOOL CDigitFont::LoadFromText(std::string_view text)
{
    m_xStarts.clear();
    m_chars.clear();
    CLayoutReader in(text);
    const CString colour = in.ReadWord();
    const CString mask = in.ReadWord();
    m_strip.LoadWithAlpha(colour, mask, 255);
    const int width = m_strip.IsEmpty() ? 0 : m_strip.GetWidth();
    int last = 0;
    for (;;) {
        const CString c = in.ReadWord();
        if (c.IsEmpty())
            break;
        const int x = in.ReadInt();
        // Each glyph needs its own column plus the free one after it.
        if (x < last || x + 1 > width)
            break;
        // The first glyph may start at column 0, which equals the initial last; later ones must
        // move right.
        if (!m_chars.empty() && x == last)
            break;
        m_chars.push_back(static_cast<unsigned char>(c[0]));
        m_xStarts.push_back(static_cast<std::uint16_t>(x));
        last = x;
    }
    // With a strip 30 wide and starts 0, 10 and 20, the closing 30 makes the last glyph 30 - 20 -
    // 1 = 9 wide.
    if (!m_chars.empty())
        m_xStarts.push_back(static_cast<std::uint16_t>(width));
    return !m_strip.IsEmpty();
}

int CDigitFont::FindGlyph(unsigned char c) const
{
    // The first match wins if a character is listed twice.
    for (std::size_t i = 0; i < m_chars.size(); ++i)
        if (m_chars[i] == c)
            return static_cast<int>(i);
    return -1;
}

void CDigitFont::DrawText(int x, int y, const CString& text, CDC* dc)
{
    CString upper(text);
    // Letters in the table must therefore be upper case to be found.
    upper.MakeUpper();
    const int height = GetHeight();
    for (int k = 0; k < upper.GetLength(); ++k) {
        const int i = FindGlyph(static_cast<unsigned char>(upper[k]));
        if (i < 0) {
            x += m_defaultAdvance + 1;
            continue;
        }
        const int w = GlyphWidth(i);
        const int left = m_xStarts[static_cast<std::size_t>(i)];
        // A glyph starting in the strip's last column has width 0 and is skipped.
        if (w > 0 && dc)
            m_strip.AlphaDraw(dc, CRect(x, y, x + w, y + height), CRect(left, 0, left + w, height), 255);
        x += w + 1;
    }
}
