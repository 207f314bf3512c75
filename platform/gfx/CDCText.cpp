/*
 * Measures Windows-1251 text and draws it into the context's surface. TextOut and DrawText turn
 * their input into single lines placed in context coordinates and hand these to DrawTextLine,
 * which converts a line to UTF-8, adds the origin, fills the background and blends the rendered
 * glyphs through the effective clip. Wrapping and alignment are worked out with the same face that
 * draws. Without a face, measuring answers an empty size or FALSE and nothing is drawn.
 */
#include "platform/gfx/CDC.h"

#include "platform/base/CodePage.h"
#include "platform/gfx/FontFace.h"
#include "platform/gfx/Raster.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace plat::raster;

namespace {

// The view points into the caller's memory, so the text must outlive it. Null gives an empty view
// whatever the count; a negative count needs a terminating zero.
std::string_view Bytes(const char* text, int count)
{
    if (!text)
        return {};
    if (count < 0)
        return std::string_view(text);
    return std::string_view(text, static_cast<std::size_t>(count));
}

// Removes the mnemonic marks: "&&" is one '&', a lone '&' disappears.
std::string StripPrefixes(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            // The second mark of a pair is skipped so that it cannot start another pair: "&&&x"
            // gives "&x".
            if (i + 1 < s.size() && s[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += s[i];
    }
    return out;
}

} // namespace

const plat::FontFace* CDC::Face() const
{
    return m_face.get();
}

// count is in Windows-1251 bytes; the conversion comes first because the face measures UTF-8.
CSize CDC::GetTextExtent(const char* text, int count) const
{
    const plat::FontFace* face = Face();
    if (!face)
        return CSize();
    return face->Extent(Cp1251ToUtf8(Bytes(text, count)));
}

CSize CDC::GetTextExtent(const CString& text) const
{
    return GetTextExtent(text.GetString(), text.GetLength());
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* metrics) const
{
    const plat::FontFace* face = Face();
    if (!metrics || !face)
        return FALSE;
    *metrics = TEXTMETRIC{};
    metrics->tmHeight = face->Height();
    metrics->tmAscent = face->Ascent();
    metrics->tmDescent = face->Descent();
    // Never negative: a height of 16 with a line skip of 18 gives 2, with a skip of 15 it gives 0.
    metrics->tmExternalLeading = std::max(0, face->LineSkip() - face->Height());
    metrics->tmAveCharWidth = face->AverageCharWidth();
    metrics->tmMaxCharWidth = face->MaxCharWidth();
    metrics->tmWeight = face->Weight();
    return TRUE;
}

void CDC::DrawTextLine(int x, int y, std::string_view cp1251, const CRect* limit)
{
    const plat::FontFace* face = Face();
    if (!m_surface || !face)
        return;
    const std::string utf8 = Cp1251ToUtf8(cp1251);
    int width = 0;
    std::vector<std::uint8_t> coverage;
    const CSize extent = face->Extent(utf8);
    // The line's cell in surface coordinates. After the limit is applied, this box bounds both the
    // background and the glyphs, so ink outside the measured extent is cut off.
    CRect box(x + m_origin.x, y + m_origin.y, x + m_origin.x + extent.cx, y + m_origin.y + face->Height());
    if (limit) {
        CRect r;
        if (!r.IntersectRect(box, *limit))
            return;
        box = r;
    }
    // The background must go down before the ink, since partly covered pixels blend with what is
    // already on the surface.
    if (m_bkMode == OPAQUE) {
        const std::uint32_t bk = plat::PixelFromColor(m_bkColor);
        ForEachClipRect(box, [&](const CRect& c) { m_surface->FillRect(c, bk); });
    }
    // Render sets width, which is also the row stride of coverage; the glyph rectangle is
    // therefore sized from it and not from extent.cx.
    if (!face->Render(utf8, width, coverage) || width == 0)
        return;
    const int height = face->Height();
    const int left = x + m_origin.x;
    const int top = y + m_origin.y;
    const std::uint32_t ink = plat::PixelFromColor(m_textColor);
    CRect glyphs(left, top, left + width, top + height);
    CRect area;
    if (!area.IntersectRect(glyphs, box))
        return;
    ForEachClipRect(area, [&](const CRect& c) {
        for (int row = c.top; row < c.bottom; ++row) {
            // Shifted back by left so that surface columns index it directly: with left 100,
            // column 103 reads byte 3 of the row. Clipping to the glyph rectangle keeps col - left
            // within [0, width).
            const std::uint8_t* cov = coverage.data() + static_cast<std::size_t>(row - top) * width - left;
            std::uint32_t* d = m_surface->Row(row);
            for (int col = c.left; col < c.right; ++col) {
                const std::uint32_t a = cov[col];
                if (a == 255)
                    d[col] = ink;
                else if (a)
                    d[col] = Mix(ink, d[col], a) & 0x00FFFFFFu;
            }
        }
    });
}

BOOL CDC::TextOut(int x, int y, const char* text, int count)
{
    const plat::FontFace* face = Face();
    if (!m_surface || !face)
        return FALSE;
    const std::string_view s = Bytes(text, count);
    const CSize extent = GetTextExtent(s.data(), static_cast<int>(s.size()));
    // TA_CENTER doubles as the mask of the horizontal bits. TA_RIGHT shares a bit with it, so the
    // masked value is compared for equality; a plain bit test would confuse the two.
    const UINT h = m_textAlign & TA_CENTER;
    if (h == TA_CENTER)
        x -= extent.cx / 2;
    else if (h == TA_RIGHT)
        x -= extent.cx;
    // The same scheme for the vertical bits. y moves up from the baseline or bottom edge to the
    // cell's top, which DrawTextLine expects.
    const UINT v = m_textAlign & TA_BASELINE;
    if (v == TA_BASELINE)
        y -= face->Ascent();
    else if (v == TA_BOTTOM)
        y -= face->Height();
    DrawTextLine(x, y, s, nullptr);
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, const CString& text)
{
    return TextOut(x, y, text.GetString(), text.GetLength());
}

int CDC::DrawText(const CString& text, CRect* rect, UINT format)
{
    return DrawText(text.GetString(), text.GetLength(), rect, format);
}

// Works on its own copy of the text: marks and tabs first, then line breaks, then measuring or
// drawing. DT_CALCRECT needs no surface, only a face. The SetTextAlign flags play no part here.
int CDC::DrawText(const char* text, int count, CRect* rect, UINT format)
{
    const plat::FontFace* face = Face();
    if (!rect || !face)
        return 0;
    std::string s(Bytes(text, count));
    if (!(format & DT_NOPREFIX))
        s = StripPrefixes(s);
    if (format & DT_EXPANDTABS) {
        std::string t;
        for (char c : s)
            t += c == '\t' ? std::string(8, ' ') : std::string(1, c);
        s = t;
    }

    // Break into lines.
    std::vector<std::string> lines;
    auto widthOf = [&](const std::string& line) { return GetTextExtent(line.data(), static_cast<int>(line.size())).cx; };
    if (format & DT_SINGLELINE) {
        // CR and LF are replaced one by one, so a CR LF pair becomes two blanks.
        for (char& c : s)
            if (c == '\r' || c == '\n')
                c = ' ';
        lines.push_back(s);
    } else {
        std::string current;
        // Runs one step past the last character to store the final line. Empty text thus gives one
        // empty line, and "a" followed by LF gives two lines, both counted in the height.
        for (std::size_t i = 0; i <= s.size(); ++i) {
            if (i == s.size() || s[i] == '\n' || s[i] == '\r') {
                lines.push_back(current);
                current.clear();
                if (i < s.size() && s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')
                    ++i;
                if (i == s.size())
                    break;
                continue;
            }
            current += s[i];
        }
        if (format & DT_WORDBREAK) {
            std::vector<std::string> wrapped;
            const int limit = rect->Width();
            for (const std::string& line : lines) {
                std::string out;
                std::size_t pos = 0;
                while (pos <= line.size()) {
                    std::size_t next = line.find(' ', pos);
                    if (next == std::string::npos)
                        next = line.size();
                    const std::string word = line.substr(pos, next - pos);
                    const std::string trial = out.empty() ? word : out + ' ' + word;
                    // A word too wide for the limit still gets a line, because an empty line
                    // accepts any word. At 10 pixels a character and a limit of 50, "aaa bb cc"
                    // becomes "aaa" (60 would be too wide) and "bb cc" (exactly 50 fits).
                    if (!out.empty() && widthOf(trial) > limit) {
                        wrapped.push_back(out);
                        out = word;
                    } else {
                        out = trial;
                    }
                    pos = next + 1;
                }
                wrapped.push_back(out);
            }
            lines = wrapped;
        }
    }

    const int lineHeight = face->Height();
    const int total = lineHeight * static_cast<int>(lines.size());
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const std::string& line : lines)
            widest = std::max(widest, widthOf(line));
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }

    int y = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = rect->top + (rect->Height() - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = rect->bottom - lineHeight;
    }
    // DrawTextLine takes its position in context coordinates but its limit in surface coordinates,
    // so only the limit is offset here.
    CRect limit = *rect;
    limit.OffsetRect(m_origin);
    for (const std::string& line : lines) {
        const int w = widthOf(line);
        int x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (rect->Width() - w) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - w;
        DrawTextLine(x, y, line, (format & DT_NOCLIP) ? nullptr : &limit);
        y += lineHeight;
    }
    return total;
}
