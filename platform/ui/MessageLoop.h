#pragma once

#include "platform/base/WinTypes.h"
#include "platform/ui/Messages.h"

#include <functional>

// The message queue of the user-interface thread and the functions that run it.
//
// Retrieval order: posted messages (first in, first out), then the quit
// message, then input (mouse and keys, routed to their window when they are
// taken, so a capture or a modal dialog set up meanwhile applies), then
// WM_PAINT for a window with an invalid area, then WM_TIMER; paint and timer
// messages are made only when nothing else is pending. A timer whose period
// passed several times while it waited is delivered once. Sent messages are
// plain calls on this single thread.
//
// PeekMessage is cheap enough to be called after every move a search tries:
// with nothing pending it reads the clock and a few counters; the screen
// events and the descriptors of the event loop are polled at most every
// couple of milliseconds, and drawing done outside paint is presented at most
// once a frame from there.

// Any thread. Answers FALSE when the window does not exist.
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

// hWnd (a window, or null for any), first and last (0, 0 for all) filter what is
// taken; PM_REMOVE takes the message out of the queue (WM_PAINT stays until the
// window is validated).
BOOL PeekMessage(MSG* msg, HWND hWnd, UINT first, UINT last, UINT remove);
// Blocks until a message arrives; FALSE for WM_QUIT.
BOOL GetMessage(MSG* msg, HWND hWnd, UINT first, UINT last);
// Blocks until something is pending.
BOOL WaitMessage();
// Makes WM_CHAR / WM_SYSCHAR for the key-downs that carry a control character
// (Return 13, Escape 27, Backspace 8, Tab 9, Ctrl+Pause 3, Ctrl+letter 1..26);
// printable characters arrive from typed text as WM_CHAR of their own.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
// High bit set while the key is down, as of the input message last taken.
short GetKeyState(int virtualKey);
// Milliseconds since the window system started; also the time stamp of messages.
DWORD GetMessageTime();
DWORD GetTickCount();
// What was drawn so far goes to the screen now, even within a frame of the
// last present. Synchronous redraws (UpdateWindow, RedrawWindow with
// RDW_UPDATENOW) end with it, so that what they painted shows during a wait
// that handles no messages.
BOOL GdiFlush();
// Milliseconds since the system started, wrapping at 2^32; never 0 in
// practice, so callers may keep 0 for "no time taken".
DWORD timeGetTime();

namespace plat {

// The application's message filter (accelerators, dialog keys of modeless
// dialogs). Without one, the window tree's PreTranslateMessage walk from the
// message's window up to its top-level window applies.
void SetMessageFilter(std::function<BOOL(MSG*)> filter);
// TRUE when the application's filter consumed the message.
BOOL PreTranslateAppMessage(MSG* msg);
// Takes one pending message and runs it through the filter, translation and
// dispatch. Answers FALSE when nothing was pending; sets *quit for WM_QUIT
// (which is taken, not dispatched).
BOOL PumpMessage(bool* quit = nullptr);
// Runs the loop of the thread until WM_QUIT; answers its exit code.
int RunMessageLoop();
// Number of messages waiting in the posted queue (tests and benchmarks).
int PendingPostedCount();

} // namespace plat
