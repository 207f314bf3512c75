/*
 * Converts text between Windows-1251 and UTF-8, with kHigh as the one source for both directions.
 * Going out, a high byte indexes the table and PutUtf8 encodes the code point found; coming in,
 * the sequence is decoded and looked up in the map that Reverse builds from the same table. ASCII
 * passes unchanged, and what has no counterpart is left out, so a round trip can lose characters.
 */
#include "platform/base/CodePage.h"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace {

// Windows-1251 bytes 0x80..0xFF as Unicode code points; 0 marks the one
// unassigned byte (0x98).
constexpr std::array<std::uint16_t, 128> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Three bytes are enough because the table holds 16-bit values. For example, 0x0410 gives D0 90
// and 0x20AC gives E2 82 AC.
void PutUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

const std::unordered_map<std::uint32_t, unsigned char>& Reverse()
{
    // Built on the first call and only read afterwards; the language makes the initialisation of a
    // static local run once even with several threads.
    static const auto map = [] {
        std::unordered_map<std::uint32_t, unsigned char> m;
        for (int i = 0; i < 128; ++i)
            if (kHigh[i] != 0)
                m.emplace(kHigh[i], static_cast<unsigned char>(0x80 + i));
        return m;
    }();
    return map;
}

} // namespace

std::string Cp1251ToUtf8(std::string_view cp1251)
{
    std::string out;
    // Two bytes per character covers Cyrillic; the string grows by itself if many three-byte
    // characters occur.
    out.reserve(cp1251.size() * 2);
    for (unsigned char c : cp1251) {
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (kHigh[c - 0x80] != 0)
            PutUtf8(out, kHigh[c - 0x80]);
    }
    return out;
}

std::string Utf8ToCp1251(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    const auto& rev = Reverse();
    std::size_t i = 0;
    while (i < utf8.size()) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        std::uint32_t cp;
        std::size_t len;
        // The lead byte gives the length and the top bits of the code point. D0 90 starts with
        // 0x10, becomes 0x0410 after one continuation byte, and maps to 0xC0.
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            // Well-formed four-byte characters lie beyond the 16-bit table; they are decoded so
            // that they can be skipped whole.
            cp = c & 0x07;
            len = 4;
        } else {
            ++i; // stray continuation or invalid lead byte
            continue;
        }
        // Keeps the continuation loop within the input when the last sequence is cut short.
        if (i + len > utf8.size()) break;
        bool ok = true;
        for (std::size_t k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(utf8[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                // Only the bytes before the offending one are skipped, so that one is examined
                // afresh. In E2 41 42 the E2 is dropped and "AB" is kept.
                len = k;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        i += len;
        if (!ok) continue;
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (auto it = rev.find(cp); it != rev.end()) {
            out += static_cast<char>(it->second);
        }
    }
    return out;
}
