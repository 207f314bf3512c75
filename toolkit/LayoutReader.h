#pragma once

#include "platform/base/CString.h"
#include "platform/base/Color.h"

#include <cstddef>
#include <string_view>

// The longest line a layout text holds; longer lines are cut here.
constexpr int LAYOUT_LINE_MAX = 1023;

// A cursor over a layout text: 8-bit text of CR LF lines made of words
// separated by blanks or tabs. Reading never passes the end of the text;
// past the end every read yields an empty word, 0 or an empty line.
class CLayoutReader {
public:
    CLayoutReader() = default;
    explicit CLayoutReader(std::string_view text) : m_text(text) {}

    bool AtEnd() const { return m_pos >= m_text.size(); }
    // True when only white space is left.
    bool AtEndOfWords();

    // The next run of non-white bytes, after any white space (line ends
    // included); empty at the end of the text.
    CString ReadWord();
    // The next word read as a signed decimal number; trailing non-digits are
    // ignored, no digits give 0, values beyond 32 bits are clamped.
    int ReadInt();
    // Three numbers red, green, blue (each kept to 0..255).
    COLORREF ReadColour();
    // Three numbers red, green, blue, each taken modulo 256 (the controls'
    // own reading of their colours).
    COLORREF ReadColourModulo();
    // Skips the one blank or tab that ends a word. A line end is left in
    // place, so that the rest of a line ending right after its word is empty.
    void SkipSeparator();
    // The rest of the current line, cut at its carriage return and at
    // LAYOUT_LINE_MAX bytes; the cursor moves past the line's end.
    CString ReadRestOfLine();
    void SkipLine() { (void)ReadRestOfLine(); }
    // The text up to the first '}' (all of the rest when there is none); the
    // line end after the brace is skipped.
    CString ReadUpToBrace();

    std::size_t GetPos() const { return m_pos; }

    // A word's number, by the same rules as ReadInt.
    static int ParseInt(std::string_view word);

private:
    static bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
    void SkipWhite();

    std::string_view m_text;
    std::size_t m_pos = 0;
};
