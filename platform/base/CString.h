/*
 * Wraps a std::string of single-byte characters behind an int-based interface. Null character
 * pointers given to the one-argument constructor, the joins and the equality tests count as empty
 * strings. Joining two CString objects works on whole byte sequences, while anything passed as
 * const char* is read up to its first zero byte.
 */
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The system's string: Windows-1251 bytes. Embedded zero bytes are kept in
// the string; its const char* view ends at the first one.
class CString {
public:
    CString() = default;
    CString(const char* s) : m_str(s ? s : "") {}
    // Takes exactly length bytes, zero bytes included; a negative length counts as 0.
    CString(const char* s, int length) : m_str(s, static_cast<std::size_t>(length < 0 ? 0 : length)) {}
    CString(std::string s) : m_str(std::move(s)) {}
    CString(std::string_view s) : m_str(s) {}
    CString(char c, int repeat = 1) : m_str(static_cast<std::size_t>(repeat < 0 ? 0 : repeat), c) {}

    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    // The pointer belongs to the string and is good only until the string changes or is destroyed.
    operator const char*() const { return m_str.c_str(); }
    const char* GetString() const { return m_str.c_str(); }
    const std::string& Str() const { return m_str; }
    std::string& Str() { return m_str; }

    // An index outside the string throws std::out_of_range; a negative one does too, since it
    // becomes a huge unsigned value.
    char GetAt(int i) const { return m_str.at(static_cast<std::size_t>(i)); }
    void SetAt(int i, char c) { m_str.at(static_cast<std::size_t>(i)) = c; }
    char operator[](int i) const { return GetAt(i); }

    // Counts and positions out of range clamp to the string: Left(-1) is
    // empty, Left(99) of a shorter string the whole of it.
    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;

    // Positions are byte indexes; -1 when not found.
    int Find(char c, int start = 0) const;
    int Find(const char* s, int start = 0) const;
    int ReverseFind(char c) const;

    // ASCII and Windows-1251 Cyrillic letters.
    CString& MakeUpper();
    CString& MakeLower();
    int Compare(const char* s) const;
    int CompareNoCase(const char* s) const;

    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim() { return TrimRight().TrimLeft(); }
    int Replace(const char* from, const char* to);
    int Replace(char from, char to);

    // The hidden this argument counts as the first, so the format is argument 2 and its values
    // begin at 3.
    void Format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    CString& operator+=(const CString& s) { m_str += s.m_str; return *this; }
    CString& operator+=(const char* s) { m_str += (s ? s : ""); return *this; }
    CString& operator+=(char c) { m_str += c; return *this; }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_str + b.m_str); }
    friend CString operator+(const CString& a, const char* b) { return CString(a.m_str + (b ? b : "")); }
    friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.m_str); }
    friend CString operator+(const CString& a, char b) { return CString(a.m_str + b); }

    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    // Lengths count as well: a string holding "a", a zero byte and "b" is not equal to "a".
    friend bool operator==(const CString& a, const char* b) { return a.m_str == (b ? b : ""); }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    // Order is by unsigned byte value, not by alphabet: 0xA8 sorts before 0xC0.
    friend bool operator<(const CString& a, const CString& b) { return a.m_str < b.m_str; }

private:
    std::string m_str;
};
