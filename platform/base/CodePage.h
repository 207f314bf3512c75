#pragma once

#include <string>
#include <string_view>

// Every string of the system is Windows-1251 bytes; text crosses to UTF-8
// only where it meets the outside (fonts, typed input, the clipboard, file
// names shown by the desktop).
std::string Cp1251ToUtf8(std::string_view cp1251);
// Characters with no Windows-1251 form (and malformed UTF-8) are dropped.
std::string Utf8ToCp1251(std::string_view utf8);
