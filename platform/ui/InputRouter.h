#pragma once

#include "platform/base/Rect.h"
#include "platform/ui/Messages.h"

#include <array>
#include <deque>
#include <optional>

class CWnd;

namespace plat {

struct RawInput {
    enum Kind : std::uint8_t { Move, Button, Key, Char, AppActive };
    Kind kind = Move;
    bool down = false;
    bool repeat = false;
    BYTE ch = 0;                // Char: a Windows-1251 character
    int x = 0;
    int y = 0;
    int button = 0;
    int clicks = 1;
    UINT vk = 0;
    UINT mods = 0;
    DWORD time = 0;
};

// Turns queued raw input into window messages when the queue reaches it:
// capture, hit-testing (WM_NCHITTEST), mouse activation, input to disabled
// windows dropped, caption dragging, keys to the focus window.
class InputRouter {
public:
    static InputRouter& Get();

    // Pointer moves that the program has not taken yet merge into the latest
    // one, so a slow handler (a drag step) always sees where the pointer is
    // now instead of working through where it was.
    void Push(const RawInput& input)
    {
        if (input.kind == RawInput::Move && !m_raw.empty() && m_raw.back().kind == RawInput::Move)
            m_raw.back() = input;
        else
            m_raw.push_back(input);
    }
    bool HasPending() const { return !m_raw.empty() || m_ready.has_value(); }
    bool Take(MSG* msg, HWND hWnd, UINT first, UINT last, bool remove);

    CPoint CursorPos() const { return m_cursor; }
    short KeyState(int vk) const;
    UINT Mods() const { return m_mods; }
    // The modifiers as of the last key put into the queue (not yet routed).
    UINT QueuedMods() const { return m_queuedMods; }
    void SetQueuedMods(UINT mods) { m_queuedMods = mods; }

    // A left button press on a caption area starts a drag of its top-level
    // window; it follows the pointer until the button is released.
    void BeginCaptionDrag(CWnd* topLevel, CPoint screen);
    void Forget(CWnd* wnd);

private:
    bool Route(const RawInput& in, MSG* msg);
    bool RouteMouse(const RawInput& in, MSG* msg);
    bool RouteKey(const RawInput& in, MSG* msg);
    WPARAM MouseKeys() const;

    std::deque<RawInput> m_raw;
    std::optional<MSG> m_ready;
    CPoint m_cursor;
    UINT m_buttons = 0;         // bit 0 left, 1 middle, 2 right
    UINT m_mods = 0;
    UINT m_queuedMods = 0;
    std::array<bool, 256> m_keys{};
    CWnd* m_drag = nullptr;
    CPoint m_dragOffset;
    bool m_dragScreen = false;  // the drag moves the fitted screen on the desktop
};

// Input reaches a window only while it and all its ancestors are enabled.
bool AcceptsInput(const CWnd* wnd);

} // namespace plat
