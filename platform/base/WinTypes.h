#pragma once

#include <cstdint>

// The system's integer types: BYTE, WORD and DWORD are 8, 16 and 32 bits
// unsigned, BOOL and LONG 32 bits signed, UINT unsigned int; WPARAM, LPARAM
// and LRESULT are as wide as a pointer, so that a message can carry one.
using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

inline WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
inline WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
// hi is widened before the shift to stay unsigned: MAKELONG(1, 0x8000) is 0x80000001.
inline DWORD MAKELONG(WORD lo, WORD hi) { return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16); }
