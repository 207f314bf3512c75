/*
 * Implements slicing, searching, case changes, trimming, replacing and formatting on the bytes of
 * one std::string. Slices clamp their arguments and searches answer -1, so out-of-range numbers do
 * not throw. Case work goes byte by byte through the Windows-1251 tables. Case changes and trims
 * work in place and return the string itself, so calls can be chained.
 */
#include "platform/base/CString.h"

#include "platform/base/CharCase.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {
std::size_t Clamp(int v, std::size_t hi)
{
    // Tested before the cast, which would turn -1 into a huge size.
    if (v < 0) return 0;
    return std::min(static_cast<std::size_t>(v), hi);
}
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
} // namespace

CString CString::Left(int count) const { return CString(m_str.substr(0, Clamp(count, m_str.size()))); }

CString CString::Right(int count) const
{
    std::size_t n = Clamp(count, m_str.size());
    return CString(m_str.substr(m_str.size() - n));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const
{
    std::size_t f = Clamp(first, m_str.size());
    // The start is clamped first, so this subtraction cannot wrap. For "abcde", Mid(3, 10) gives f
    // = 3 and n = min(10, 2) = 2, hence "de".
    std::size_t n = Clamp(count, m_str.size() - f);
    return CString(m_str.substr(f, n));
}

int CString::Find(char c, int start) const
{
    if (start < 0 || static_cast<std::size_t>(start) >= m_str.size()) return -1;
    auto p = m_str.find(c, static_cast<std::size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const char* s, int start) const
{
    // Unlike the search for a character, a start equal to the length is allowed: an empty s is
    // found there.
    if (!s || start < 0 || static_cast<std::size_t>(start) > m_str.size()) return -1;
    auto p = m_str.find(s, static_cast<std::size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(char c) const
{
    auto p = m_str.rfind(c);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

CString& CString::MakeUpper()
{
    for (char& c : m_str)
        c = static_cast<char>(plat::ToUpper1251(static_cast<unsigned char>(c)));
    return *this;
}

CString& CString::MakeLower()
{
    for (char& c : m_str)
        c = static_cast<char>(plat::ToLower1251(static_cast<unsigned char>(c)));
    return *this;
}

// strcmp stops at the first zero byte, so content behind an embedded zero does not count, as it
// does for operator==.
int CString::Compare(const char* s) const { return std::strcmp(m_str.c_str(), s ? s : ""); }

int CString::CompareNoCase(const char* s) const
{
    const unsigned char* a = reinterpret_cast<const unsigned char*>(m_str.c_str());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(s ? s : "");
    // Only byte 0 lowers to 0, so when one string ends first the bytes differ and the loop stops
    // before running past the end. The order is that of the lowered byte values, not of an
    // alphabet.
    for (;; ++a, ++b) {
        int ca = plat::ToLower1251(*a);
        int cb = plat::ToLower1251(*b);
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
}

CString& CString::TrimLeft()
{
    std::size_t i = 0;
    while (i < m_str.size() && IsSpace(m_str[i])) ++i;
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimRight()
{
    while (!m_str.empty() && IsSpace(m_str.back())) m_str.pop_back();
    return *this;
}

int CString::Replace(const char* from, const char* to)
{
    if (!from || !*from) return 0;
    // Copies, because from or to may point into this string's own buffer, which the loop changes.
    std::string f(from), t(to ? to : "");
    int count = 0;
    // Skipping the inserted text keeps it from being matched again: "a" to "ab" in "aa" gives
    // "aba" with p = 2, then "abab" with p = 4, and answers 2.
    for (std::size_t p = 0; (p = m_str.find(f, p)) != std::string::npos; p += t.size()) {
        m_str.replace(p, f.size(), t);
        ++count;
    }
    return count;
}

int CString::Replace(char from, char to)
{
    int count = 0;
    for (char& c : m_str)
        if (c == from) {
            c = to;
            ++count;
        }
    return count;
}

void CString::Format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    // The measuring call uses up its argument list, so it gets a copy and args stays fresh for the
    // second call.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n < 0) {
        m_str.clear();
    } else {
        // One byte more for the terminating zero, cut off again below. Building apart from m_str
        // lets an argument point into this string.
        std::string out(static_cast<std::size_t>(n) + 1, '\0');
        std::vsnprintf(out.data(), out.size(), fmt, args);
        out.resize(static_cast<std::size_t>(n));
        m_str = std::move(out);
    }
    va_end(args);
}
