/*
 * Turns a list of settings values into lines of text and back, with the bytes of names and strings
 * surviving the round trip. Writing sends names and strings through PutQuoted; reading splits the
 * text into lines and hands each value line to ParseLine, which walks it field by field with a
 * LineReader. Both directions share one table pairing Windows-1251 bytes with their UTF-8 forms.
 * The first bad line rejects the whole text, so a caller gets either all the values or none.
 */
#include "platform/store/SettingsText.h"

#include "platform/base/CharCase.h"
#include "platform/base/CodePage.h"

#include <array>
#include <map>

namespace plat {

namespace {

constexpr char HEX[] = "0123456789abcdef";

// UTF-8 forms of the Windows-1251 bytes 0x80..0xFF that have one. Cyrillic
// letters are written this way; the rest (punctuation, no-break space, the
// unassigned 0x98) stays \xHH, but any of them is read back as UTF-8 too.
struct HighBytes {
    std::array<std::string, 128> utf8;      // empty: no round-trip form
    std::map<std::string, unsigned char> byUtf8;
};

// Built on first use and only read afterwards; C++ runs the initialiser of a local static once
// even when several threads arrive together.
const HighBytes& High()
{
    static const HighBytes table = [] {
        HighBytes t;
        for (int b = 0x80; b <= 0xFF; ++b) {
            const std::string one(1, static_cast<char>(b));
            std::string u = Cp1251ToUtf8(one);
            // A byte is entered only when converting there and back returns it, since otherwise a
            // file could be read back with a different byte than was written.
            if (u.empty() || Utf8ToCp1251(u) != one)
                continue;
            t.byUtf8.emplace(u, static_cast<unsigned char>(b));
            t.utf8[b - 0x80] = std::move(u);
        }
        return t;
    }();
    return table;
}

bool IsCyrillicUtf8(const std::string& u)
{
    // U+0400..U+04FF are the two-byte sequences D0 xx and D3 xx.
    return u.size() == 2 && static_cast<unsigned char>(u[0]) >= 0xD0 && static_cast<unsigned char>(u[0]) <= 0xD3;
}

// Control bytes, 0x7F and high bytes without a Cyrillic form become \x and two digits, so a
// newline inside a value (0x0A) is written as \x0a and cannot split the line. Byte 0xC0 goes the
// other way and comes out as the UTF-8 pair D0 90.
void PutQuoted(std::string& out, std::string_view bytes)
{
    const HighBytes& high = High();
    out += '"';
    for (unsigned char c : bytes) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else if (c >= 0x80 && IsCyrillicUtf8(high.utf8[c - 0x80])) {
            out += high.utf8[c - 0x80];
        } else {
            out += "\\x";
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    out += '"';
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads one line's fields; every failure names what was wrong.
class LineReader {
public:
    explicit LineReader(std::string_view line) : m_line(line) {}

    void SkipBlanks()
    {
        while (m_pos < m_line.size() && (m_line[m_pos] == ' ' || m_line[m_pos] == '\t'))
            ++m_pos;
    }
    bool AtEnd()
    {
        SkipBlanks();
        return m_pos == m_line.size();
    }

    // The result is empty when only blanks are left; ParseInt refuses that, while ParseHex takes
    // it as an empty block. The view points into the caller's text and lasts only as long as that
    // does.
    std::string_view Word()
    {
        SkipBlanks();
        const std::size_t start = m_pos;
        while (m_pos < m_line.size() && m_line[m_pos] != ' ' && m_line[m_pos] != '\t')
            ++m_pos;
        return m_line.substr(start, m_pos - start);
    }

    // Appends to out, so out must start empty, and on success leaves the position just past the
    // closing quote. On failure out may hold the part decoded so far.
    bool Quoted(std::string& out, const char** error)
    {
        SkipBlanks();
        if (m_pos >= m_line.size() || m_line[m_pos] != '"') {
            *error = "quoted text expected";
            return false;
        }
        ++m_pos;
        while (m_pos < m_line.size()) {
            const unsigned char c = static_cast<unsigned char>(m_line[m_pos]);
            if (c == '"') {
                ++m_pos;
                return true;
            }
            if (c == '\\') {
                if (!Escape(out, error))
                    return false;
            } else if (c >= 0x20 && c < 0x7F) {
                out += static_cast<char>(c);
                ++m_pos;
            } else if (c >= 0x80) {
                if (!Utf8(out, error))
                    return false;
            } else {
                *error = "control character inside quotes";
                return false;
            }
        }
        *error = "missing closing quote";
        return false;
    }

private:
    // Entered with the position on the backslash. For \x41 the digits 4 and 1 give 4 * 16 + 1 =
    // 65, and the position then moves past the x and both digits.
    bool Escape(std::string& out, const char** error)
    {
        ++m_pos;
        if (m_pos < m_line.size() && (m_line[m_pos] == '\\' || m_line[m_pos] == '"')) {
            out += m_line[m_pos++];
            return true;
        }
        if (m_pos + 2 < m_line.size() && m_line[m_pos] == 'x') {
            const int hi = HexDigit(m_line[m_pos + 1]);
            const int lo = HexDigit(m_line[m_pos + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                m_pos += 3;
                return true;
            }
        }
        *error = "bad escape";
        return false;
    }

    bool Utf8(std::string& out, const char** error)
    {
        const unsigned char lead = static_cast<unsigned char>(m_line[m_pos]);
        // The lead byte alone sets the length. A stray continuation byte such as 0x90 is taken as
        // the start of a pair, which the table does not contain, so it ends in the error below.
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (m_pos + length <= m_line.size()) {
            const auto it = High().byUtf8.find(std::string(m_line.substr(m_pos, length)));
            if (it != High().byUtf8.end()) {
                out += static_cast<char>(it->second);
                m_pos += length;
                return true;
            }
        }
        *error = "character with no Windows-1251 form";
        return false;
    }

    std::string_view m_line;
    std::size_t m_pos = 0;
};

bool ParseInt(std::string_view word, std::uint32_t& out)
{
    bool negative = false;
    if (!word.empty() && word[0] == '-') {
        negative = true;
        word.remove_prefix(1);
    }
    // Ten digits are enough for 4294967295, and the limit keeps v from overflowing 64 bits.
    if (word.empty() || word.size() > 10)
        return false;
    std::uint64_t v = 0;
    for (char c : word) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + static_cast<unsigned>(c - '0');
    }
    // Accepts -2147483648 to 4294967295, the signed and unsigned ranges together. For -1, 0 - v
    // wraps to all ones and the cast keeps 0xFFFFFFFF, which FormatSettings writes as -1 again;
    // 4294967295 gives the same stored number.
    if (negative ? v > 0x80000000ull : v > 0xFFFFFFFFull)
        return false;
    out = static_cast<std::uint32_t>(negative ? 0 - v : v);
    return true;
}

bool ParseHex(std::string_view word, std::string& out)
{
    // Two digits make one byte, so 4e6f becomes 0x4E and 0x6F, and an odd count is refused.
    if (word.size() % 2 != 0)
        return false;
    for (std::size_t i = 0; i < word.size(); i += 2) {
        const int hi = HexDigit(word[i]);
        const int lo = HexDigit(word[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out += static_cast<char>(hi * 16 + lo);
    }
    return true;
}

// One value line; false with *error set when it is not one.
bool ParseLine(std::string_view line, SettingsValue& value, const char** error)
{
    LineReader in(line);
    const std::string_view kind = in.Word();
    if (kind == "int")
        value.kind = SettingsValue::Kind::Int;
    else if (kind == "string")
        value.kind = SettingsValue::Kind::String;
    else if (kind == "binary")
        value.kind = SettingsValue::Kind::Binary;
    else {
        *error = "unknown kind of value";
        return false;
    }
    if (!in.Quoted(value.name, error))
        return false;
    switch (value.kind) {
    case SettingsValue::Kind::Int:
        if (!ParseInt(in.Word(), value.number)) {
            *error = "bad 32-bit number";
            return false;
        }
        break;
    case SettingsValue::Kind::String:
        if (!in.Quoted(value.bytes, error))
            return false;
        break;
    case SettingsValue::Kind::Binary:
        if (!ParseHex(in.Word(), value.bytes)) {
            *error = "bad hex bytes";
            return false;
        }
        break;
    }
    // Anything left over fails the line, so that int "a" 1 2 is not quietly read as 1.
    if (!in.AtEnd()) {
        *error = "unexpected text after the value";
        return false;
    }
    return true;
}

} // namespace

bool SameSettingsName(std::string_view a, std::string_view b)
{
    // Windows-1251 has one byte per character, so names that differ only in case have equal
    // length.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ToUpper1251(static_cast<unsigned char>(a[i])) != ToUpper1251(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A linear search for the first match. ParseSettings and SettingsFile::Set both look a name up
// before adding it, so their lists hold no two names that match.
int FindSettingsValue(const SettingsValues& values, std::string_view name)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        if (SameSettingsName(values[i].name, name))
            return static_cast<int>(i);
    return -1;
}

std::string FormatSettings(const SettingsValues& values, std::string_view title)
{
    std::string out = "# ";
    // A line break in the title would end the comment, and the text after it would be read as a
    // value line.
    for (char c : title)
        out += (c == '\n' || c == '\r') ? ' ' : c;
    out += "\n# Rewritten by the program whenever a value changes. Lines: int|string|binary \"name\" value\n";
    for (const SettingsValue& v : values) {
        switch (v.kind) {
        case SettingsValue::Kind::Int:
            out += "int ";
            PutQuoted(out, v.name);
            out += ' ';
            out += std::to_string(static_cast<std::int32_t>(v.number));
            break;
        case SettingsValue::Kind::String:
            out += "string ";
            PutQuoted(out, v.name);
            out += ' ';
            PutQuoted(out, v.bytes);
            break;
        case SettingsValue::Kind::Binary:
            out += "binary ";
            PutQuoted(out, v.name);
            if (!v.bytes.empty())
                out += ' ';
            for (unsigned char c : v.bytes) {
                out += HEX[c >> 4];
                out += HEX[c & 15];
            }
            break;
        }
        out += '\n';
    }
    return out;
}

// Empty text is valid and gives an empty list. error may be null, as in RefreshUnlocked, which
// leaves the reason to the second parse under the lock.
std::optional<SettingsValues> ParseSettings(std::string_view text, std::string* error)
{
    SettingsValues values;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            // Every line we write ends in a newline; a missing one means the
            // file was cut short.
            if (error)
                *error = "line " + std::to_string(lineNumber) + ": incomplete last line";
            return std::nullopt;
        }
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        // Comments and blank lines are skipped only after lineNumber has counted them, so the
        // number in a message matches the line in an editor.
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#')
            continue;

        SettingsValue value;
        const char* reason = "";
        if (!ParseLine(line, value, &reason)) {
            if (error)
                *error = "line " + std::to_string(lineNumber) + ": " + reason;
            return std::nullopt;
        }
        // A repeated name keeps the earlier value's place in the list but takes the later spelling
        // and value.
        const int existing = FindSettingsValue(values, value.name);
        if (existing >= 0)
            values[static_cast<std::size_t>(existing)] = std::move(value);
        else
            values.push_back(std::move(value));
    }
    return values;
}

} // namespace plat
