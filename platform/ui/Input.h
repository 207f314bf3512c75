#pragma once

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

#include <string_view>

// The input entry point of the window system. The screen backend feeds what
// the user does through these functions, and tests drive the window system
// with them directly. Coordinates are screen pixels. Input is queued and
// routed to a window only when the queue reaches it.
namespace plat {

constexpr UINT ModShift = 1;
constexpr UINT ModControl = 2;
constexpr UINT ModAlt = 4;

// button: 1 left, 2 middle, 3 right. clicks: 2 for the second press of a double click.
void InjectMouseMove(int x, int y);
void InjectMouseButton(int button, bool down, int x, int y, int clicks = 1);
// vk: a virtual-key code; mods: the modifier keys held, ModShift | ModControl | ModAlt.
void InjectKey(UINT vk, bool down, UINT mods = 0, bool repeat = false);
// Typed text in UTF-8: one WM_CHAR per Windows-1251 character (WM_SYSCHAR while
// Alt is held); characters without a Windows-1251 form are dropped.
void InjectText(std::string_view utf8);
// The program's screen gained or lost the desktop's focus (WM_ACTIVATEAPP).
void InjectAppActive(bool active);
// A request from outside to close the program: the main window gets
// WM_SYSCOMMAND with SC_CLOSE; without a main window the quit message is posted.
void InjectCloseRequest();

// Convenience for tests: a full left click (down and up) at a screen point.
void InjectClick(int x, int y);
// Down and up of one key.
void InjectKeyPress(UINT vk, UINT mods = 0);

CPoint GetCursorPos();

} // namespace plat
