#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text form of a settings file: one value per line,
//
//     int "Preferences/Beep After Move" 1
//     string "Preferences/Folder" "MP3\\GUITAR\\"
//     binary "board0" 4e6f2031...
//
// Names and strings are Windows-1251 bytes kept exactly: inside quotes a
// backslash and a quote are escaped as \\ and \", Cyrillic letters are
// written as UTF-8 so that people can read them, and every other byte outside
// printable ASCII is written as \xHH. Integers are 32 bits, written signed;
// byte blocks are hex digit pairs (none for an empty block). Lines starting
// with '#' and blank lines are comments.
namespace plat {

struct SettingsValue {
    enum class Kind { Int, String, Binary };

    std::string name;
    Kind kind = Kind::Int;
    std::uint32_t number = 0; // Int
    std::string bytes;        // String, Binary
};

using SettingsValues = std::vector<SettingsValue>;

// Names match without regard to the case of ASCII and Cyrillic letters.
bool SameSettingsName(std::string_view a, std::string_view b);

// Index of the value with that name, or -1.
int FindSettingsValue(const SettingsValues& values, std::string_view name);

// The whole file: a comment naming what the file holds, then the values in
// order.
std::string FormatSettings(const SettingsValues& values, std::string_view title);

// Fails on anything FormatSettings would not write (apart from comments,
// blank lines, CR before LF and extra blanks between the fields), with a
// reason such as "line 3: bad escape". A later value of the same name
// replaces an earlier one.
std::optional<SettingsValues> ParseSettings(std::string_view text, std::string* error);

} // namespace plat
