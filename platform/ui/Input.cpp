/*
 * Records user actions as RawInput entries in the InputRouter and wakes the UI queue. No window
 * sees anything at this point; routing waits until the entry is taken. Keys update the queued
 * modifiers, which later mouse and text entries copy. A close request skips this path and goes out
 * as a posted or quit message.
 */
#include "platform/ui/Input.h"

#include "platform/base/CodePage.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/UiQueue.h"
#include "platform/ui/WindowManager.h"
#include "platform/ui/Wnd.h"

namespace plat {

static void Push(RawInput in)
{
    // The time is that of queuing, so waiting in the queue does not alter it.
    in.time = GetMessageTime();
    InputRouter::Get().Push(in);
    UiQueue::Get().WakeFromInput();
}

void InjectMouseMove(int x, int y)
{
    RawInput in;
    in.kind = RawInput::Move;
    in.x = x;
    in.y = y;
    // Mods() lags until queued keys are routed; QueuedMods() already knows a Shift press that
    // waits ahead of this move.
    in.mods = InputRouter::Get().QueuedMods();
    Push(in);
}

void InjectMouseButton(int button, bool down, int x, int y, int clicks)
{
    RawInput in;
    in.kind = RawInput::Button;
    in.button = button;
    in.down = down;
    in.x = x;
    in.y = y;
    in.clicks = clicks;
    in.mods = InputRouter::Get().QueuedMods();
    Push(in);
}

void InjectKey(UINT vk, bool down, UINT mods, bool repeat)
{
    RawInput in;
    in.kind = RawInput::Key;
    in.vk = vk;
    in.down = down;
    in.mods = mods;
    in.repeat = repeat;
    InputRouter::Get().SetQueuedMods(mods);
    Push(in);
}

void InjectText(std::string_view utf8)
{
    for (char c : Utf8ToCp1251(utf8)) {
        RawInput in;
        in.kind = RawInput::Char;
        in.ch = static_cast<BYTE>(c);
        in.mods = InputRouter::Get().QueuedMods();
        Push(in);
    }
}

void InjectAppActive(bool active)
{
    RawInput in;
    in.kind = RawInput::AppActive;
    in.down = active;
    Push(in);
}

void InjectCloseRequest()
{
    // Posted messages are retrieved before input, so the close overtakes clicks and keys still
    // queued.
    if (CWnd* main = WindowManager::Get().MainWindow())
        ::PostMessage(main->m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    else
        PostQuitMessage(0);
}

void InjectClick(int x, int y)
{
    InjectMouseMove(x, y);
    InjectMouseButton(1, true, x, y);
    InjectMouseButton(1, false, x, y);
}

void InjectKeyPress(UINT vk, UINT mods)
{
    InjectKey(vk, true, mods);
    InjectKey(vk, false, mods);
}

CPoint GetCursorPos() { return InputRouter::Get().CursorPos(); }

} // namespace plat
