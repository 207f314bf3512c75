/*
 * Walks a layout text from front to back with a single position and hands out words, numbers,
 * colours, lines and brace blocks. The reader holds only a view of the characters, so the text
 * must outlive it. Word and number reads skip white space first, line ends included, and stop
 * right behind the word. Line and brace reads start exactly at the position, so a caller that
 * wants the rest of a line after a word calls SkipSeparator in between.
 */
#include "toolkit/LayoutReader.h"

#include <algorithm>
#include <cstdint>
#include <limits>

void CLayoutReader::SkipWhite()
{
    while (m_pos < m_text.size() && IsWhite(m_text[m_pos]))
        ++m_pos;
}

bool CLayoutReader::AtEndOfWords()
{
    const std::size_t keep = m_pos;
    SkipWhite();
    const bool end = AtEnd();
    m_pos = keep;
    return end;
}

CString CLayoutReader::ReadWord()
{
    SkipWhite();
    const std::size_t start = m_pos;
    while (m_pos < m_text.size() && !IsWhite(m_text[m_pos]))
        ++m_pos;
    return CString(m_text.substr(start, m_pos - start));
}

int CLayoutReader::ParseInt(std::string_view word)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < word.size() && (word[i] == '-' || word[i] == '+'))
        negative = word[i++] == '-';
    // Capped at 2147483648 after each digit, so a long run of digits cannot overflow. That keeps
    // "-2147483648" exact, while "2147483648" is clamped to 2147483647 at the end.
    std::int64_t value = 0;
    constexpr std::int64_t limit = static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1;
    for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i)
        value = std::min<std::int64_t>(value * 10 + (word[i] - '0'), limit);
    if (negative)
        value = -value;
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

int CLayoutReader::ReadInt()
{
    return ParseInt(ReadWord().Str());
}

COLORREF CLayoutReader::ReadColour()
{
    int c[3];
    for (int& v : c)
        v = std::clamp(ReadInt(), 0, 255);
    return RGB(c[0], c[1], c[2]);
}

COLORREF CLayoutReader::ReadColourModulo()
{
    const int r = ReadInt() & 0xFF;
    const int g = ReadInt() & 0xFF;
    const int b = ReadInt() & 0xFF;
    return RGB(r, g, b);
}

void CLayoutReader::SkipSeparator()
{
    if (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t'))
        ++m_pos;
}

CString CLayoutReader::ReadRestOfLine()
{
    const std::size_t start = m_pos;
    std::size_t end = start;
    while (end < m_text.size() && m_text[end] != '\n')
        ++end;
    std::string_view line = m_text.substr(start, end - start);
    // The position passes the line feed before the text is cut, so the dropped tail of an overlong
    // line is not read as the next line.
    m_pos = end < m_text.size() ? end + 1 : end;
    line = line.substr(0, std::min(line.find('\r'), line.size()));
    return CString(line.substr(0, std::min<std::size_t>(line.size(), LAYOUT_LINE_MAX)));
}

CString CLayoutReader::ReadUpToBrace()
{
    const std::size_t start = m_pos;
    const std::size_t brace = m_text.find('}', start);
    if (brace == std::string_view::npos) {
        m_pos = m_text.size();
        return CString(m_text.substr(start));
    }
    m_pos = brace + 1;
    // The line end after the brace: at most two bytes, and only CR or LF.
    for (int i = 0; i < 2 && m_pos < m_text.size() && (m_text[m_pos] == '\r' || m_text[m_pos] == '\n'); ++i)
        ++m_pos;
    return CString(m_text.substr(start, brace - start));
}
