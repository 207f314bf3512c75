/*
 * Checks the text format of the settings file without touching a disk. FormatSettings turns a list
 * of values into lines, and ParseSettings turns them back or gives an error that names the line.
 * The tests cover the round trip, the exact form that is written, the looser forms accepted from
 * hand editing, and the message for each kind of damage. Bytes in memory are Windows-1251 and the
 * text is UTF-8, so many of the cases concern characters that exist in only one of the two.
 */
#include "platform/store/SettingsText.h"

#include <gtest/gtest.h>

#include <string>

using plat::FormatSettings;
using plat::ParseSettings;
using plat::SettingsValue;
using plat::SettingsValues;

namespace {

// Sets every field, including the one the kind does not use: number matters for Int, bytes for
// String and Binary.
SettingsValue Value(std::string name, SettingsValue::Kind kind, std::uint32_t number, std::string bytes)
{
    SettingsValue v;
    v.name = std::move(name);
    v.kind = kind;
    v.number = number;
    v.bytes = std::move(bytes);
    return v;
}

// Holds each byte value once, among them zero, line breaks, the quote and the backslash, which
// would end or split a quoted text if they were not escaped.
std::string AllBytes()
{
    std::string s;
    for (int b = 0; b < 256; ++b)
        s += static_cast<char>(b);
    return s;
}

TEST(SettingsText, EveryByteSurvivesTheRoundTrip)
{
    // Numbers are held as unsigned 32-bit patterns, so the smallest signed number is 0x80000000
    // and 0xFFFFFFFF is -1.
    const SettingsValues values = {
        Value(AllBytes(), SettingsValue::Kind::String, 0, AllBytes()),
        Value("bytes", SettingsValue::Kind::Binary, 0, AllBytes()),
        Value("empty block", SettingsValue::Kind::Binary, 0, ""),
        Value("", SettingsValue::Kind::String, 0, ""),
        Value("min", SettingsValue::Kind::Int, 0x80000000u, ""),
        Value("max", SettingsValue::Kind::Int, 0xFFFFFFFFu, ""),
        Value("skin\\board", SettingsValue::Kind::String, 0, "C:\\a/b\"c\""),
    };
    const std::string text = FormatSettings(values, "Settings of a test");
    std::string error;
    const auto parsed = ParseSettings(text, &error);
    ASSERT_TRUE(parsed) << error;
    ASSERT_EQ(parsed->size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Comparing by index also requires that the order of the values survives.
        EXPECT_EQ((*parsed)[i].name, values[i].name) << i;
        EXPECT_EQ((*parsed)[i].kind, values[i].kind) << i;
        EXPECT_EQ((*parsed)[i].bytes, values[i].bytes) << i;
        // The number is compared only where the kind uses it, because the text of the other kinds
        // does not carry it.
        if (values[i].kind == SettingsValue::Kind::Int) {
            EXPECT_EQ((*parsed)[i].number, values[i].number) << i;
        }
    }
}

TEST(SettingsText, WritesReadableLines)
{
    // "pass" + a Cyrillic login name: the letters appear as UTF-8 text,
    // other high bytes and control bytes as escapes.
    const SettingsValues values = {
        Value("pass\xC8\xE2\xE0\xED", SettingsValue::Kind::String, 0, "a\x98\n"),
        Value("Preferences/Folder", SettingsValue::Kind::String, 0, "MP3\\GUITAR\\"),
        Value("turned", SettingsValue::Kind::Int, static_cast<std::uint32_t>(-3), ""),
        Value("board0", SettingsValue::Kind::Binary, 0, "\x01\xAB"),
    };
    const std::string text = FormatSettings(values, "Settings of X");
    // The heading is written as a comment line, which the parser skips.
    EXPECT_EQ(text.substr(0, 16), "# Settings of X\n");
    // Each Cyrillic letter becomes two bytes of UTF-8. Byte 0x98 has no character in Windows-1251,
    // so it is written as an escape, as the line break is.
    EXPECT_NE(text.find("string \"pass\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\" \"a\\x98\\x0a\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("string \"Preferences/Folder\" \"MP3\\\\GUITAR\\\\\"\n"), std::string::npos) << text;
    // The pattern 0xFFFFFFFD is written as a signed number, -3 and not 4294967293.
    EXPECT_NE(text.find("int \"turned\" -3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("binary \"board0\" 01ab\n"), std::string::npos) << text;
}

TEST(SettingsText, AcceptsHandEditedForms)
{
    // Covers tabs, extra spaces, indented comments, Windows line ends, capital hex digits, and
    // numbers at both ends of what fits into 32 bits, signed or unsigned.
    const std::string text =
        "# comment\n"
        "\n"
        "   # indented comment\r\n"
        "int\t\"A\"   4294967295  \r\n"
        "int \"B\" -2147483648\n"
        "binary \"C\" ABcd\n"
        "string \"D\" \"\\xC0\xD0\x81 \xE2\x80\x94\"\n" // \xC0, then UTF-8 of 0xA8 and 0x97
        "int \"a\" 7\n";                            // same name as "A": the later one wins
    std::string error;
    const auto parsed = ParseSettings(text, &error);
    ASSERT_TRUE(parsed) << error;
    // Five value lines give four values, because "A" and "a" are the same name.
    ASSERT_EQ(parsed->size(), 4u);
    // The later line replaces the earlier one in its place, spelling included, so the first value
    // is now called "a" and holds 7.
    EXPECT_EQ((*parsed)[0].name, "a");
    EXPECT_EQ((*parsed)[0].number, 7u);
    EXPECT_EQ((*parsed)[1].number, 0x80000000u);
    EXPECT_EQ((*parsed)[2].bytes, "\xAB\xCD");
    // The escape gives its byte directly, while the two UTF-8 characters are converted to the
    // single bytes 0xA8 and 0x97.
    EXPECT_EQ((*parsed)[3].bytes, "\xC0\xA8 \x97");
}

TEST(SettingsText, RefusesDamagedText)
{
    struct Case {
        // A string_view carries its length, which the last case needs because its text starts with
        // zero bytes.
        std::string_view text;
        const char* error;
    };
    // The two numbers out of range are each one step too far: 4294967296 is 2^32 and -2147483649
    // lies just below the smallest signed value. For the characters, 0xC0 alone is no complete
    // UTF-8, while the three-byte one is well formed but has no place in Windows-1251.
    const Case cases[] = {
        {"int \"a\" 1", "line 1: incomplete last line"},
        {"# ok\nfloat \"a\" 1\n", "line 2: unknown kind of value"},
        {"int a 1\n", "line 1: quoted text expected"},
        {"int \"a 1\n", "line 1: missing closing quote"},
        {"int \"a\" 4294967296\n", "line 1: bad 32-bit number"},
        {"int \"a\" -2147483649\n", "line 1: bad 32-bit number"},
        {"int \"a\" 12x\n", "line 1: bad 32-bit number"},
        {"int \"a\"\n", "line 1: bad 32-bit number"},
        {"int \"a\" 1 2\n", "line 1: unexpected text after the value"},
        {"string \"a\" \"\\q\"\n", "line 1: bad escape"},
        {"string \"a\" \"\\x4\"\n", "line 1: bad escape"},
        {"string \"a\" \"\t\"\n", "line 1: control character inside quotes"},
        {"string \"a\" \"\xC0\"\n", "line 1: character with no Windows-1251 form"},
        {"string \"a\" \"\xE4\xB8\xAD\"\n", "line 1: character with no Windows-1251 form"},
        {"string \"a\" b\n", "line 1: quoted text expected"},
        {"binary \"a\" abc\n", "line 1: bad hex bytes"},
        {"binary \"a\" zz\n", "line 1: bad hex bytes"},
        {std::string_view("\0\0\0\n", 4), "line 1: unknown kind of value"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseSettings(c.text, &error)) << c.text;
        // The exact wording matters, since the store repeats this text in its message about a
        // damaged file. Comment lines count towards the line number, as the second case shows.
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(SettingsText, NamesIgnoreLetterCase)
{
    EXPECT_TRUE(plat::SameSettingsName("Preferences/Folder", "preferences/FOLDER"));
    // Most letters here differ from their other case by 0x20, but the last pair, 0xA8 and 0xB8,
    // differs by 0x10, so one fixed offset would not cover it.
    EXPECT_TRUE(plat::SameSettingsName("pass\xC8\xE2\xE0\xED\xA8", "PASS\xE8\xC2\xC0\xCD\xB8"));
    // Folding concerns letters alone: the two slashes stay different characters, and a name that
    // merely begins like another is not the same name.
    EXPECT_FALSE(plat::SameSettingsName("skin\\board", "skin/board"));
    EXPECT_FALSE(plat::SameSettingsName("board1", "board10"));
}

} // namespace
