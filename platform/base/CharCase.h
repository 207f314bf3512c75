#pragma once

// Letter case of single Windows-1251 bytes: ASCII letters and the Cyrillic
// letters of the code page (including the letters outside the main block,
// such as 0xA8/0xB8). Every other byte maps to itself.
namespace plat {

unsigned char ToUpper1251(unsigned char c);
unsigned char ToLower1251(unsigned char c);
// ASCII letters only, as resource and keyword lookups want.
inline unsigned char ToUpperAscii(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }

} // namespace plat
