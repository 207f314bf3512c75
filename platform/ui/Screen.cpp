/*
 * Keeps a framebuffer in memory, copies its changed part to a borderless SDL window and turns SDL
 * events into injected input. The screen opens once, by request or on first use of the framebuffer
 * or its size, and hands the UI queue two hooks: one pumps events, one presents. Drawing code
 * reports the rectangles it touched; they grow a single dirty rectangle, which the next present
 * takes and clears. Without a window the same path runs and stops before the copy. There is no
 * locking, so calls belong on the user-interface thread.
 */
#include "platform/ui/Screen.h"

#include "platform/ui/CloseSignals.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Input.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiLoop.h"
#include "platform/ui/UiQueue.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <poll.h>

namespace plat {

// The framebuffer is shown at most this often, except right before a wait.
static constexpr std::int64_t kFrameMs = 16;

// Keeps the SDL types out of the header. Null and -1 mean "not created", and Close releases only
// what was set. The window stays null when drawing goes to memory only, so methods test both the
// backend and its window.
struct Screen::Backend {
    SDL_Window* window = nullptr;
    int x11Fd = -1;
    SDL_Cursor* cursor = nullptr;
};

Screen& Screen::Get()
{
    static Screen screen;
    return screen;
}

// Left to the end of the process: the event loop it watches may be gone by then.
Screen::~Screen() = default;

// A steady clock keeps the frame interval right when the system time is changed.
static std::int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Zero sizes make OpenScreen pick the desktop's size. Going past Open leaves the close signals
// uninstalled.
void Screen::EnsureOpen()
{
    if (!m_open)
        OpenScreen("", 0, 0);
}

bool Screen::Open(const char* title, int width, int height)
{
    // A program that opens its screen itself is one a user runs: stopping it
    // from outside closes it. Tests and tools get a screen without asking.
    InstallCloseSignals();
    return OpenScreen(title, width, height);
}

// Sets everything up on the first call only. A later call can change the title but its size is
// ignored; FitToWindow is the way to resize an open screen.
bool Screen::OpenScreen(const char* title, int width, int height)
{
    if (m_open) {
        SetTitle(title);
        return m_backend && m_backend->window;
    }
    // Set before any step that can fail, so that EnsureOpen does not retry a failed start on every
    // call.
    m_open = true;
    m_backend = std::make_unique<Backend>();
    // Stopping the program from outside is handled by the window system itself
    // (a close of the main window), not by SDL's quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window is shown through the window system's own framebuffer (under
    // X11 shared-memory puts of the changed rectangle only), not through a
    // texture drawn by a renderer: with a software renderer every present
    // would upload and draw the whole window on a thread per core, at ten
    // times the CPU and six times the memory for an animating strip.
    // Default priority: SDL_FRAMEBUFFER_ACCELERATION in the environment wins.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!video)
        std::fprintf(stderr, "screen: no video (%s); drawing into memory only\n", SDL_GetError());
    // The driver stays null without video, and it must be tested before strcmp, which cannot take
    // null.
    const char* driver = video ? SDL_GetCurrentVideoDriver() : nullptr;
    m_headless = !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
    // One missing dimension replaces both: 800 by 0 becomes the full desktop size, not 800 by the
    // desktop's height.
    if (width <= 0 || height <= 0) {
        SDL_DisplayMode mode;
        if (video && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            width = mode.w;
            height = mode.h;
        } else {
            width = 1024;
            height = 768;
        }
    }
    // The framebuffer, the dirty area and the hooks are set up before the headless exit below, so
    // drawing and presenting also work in memory. Marking the whole area dirty makes the first
    // present show all of it.
    m_framebuffer.Create(width, height);
    m_dirty = CRect(0, 0, width, height);
    UiQueue::Get().SetScreenHooks([this] { PumpEvents(); }, [this](bool force) { Present(force); });
    if (!video || m_headless)
        return video;

    // A fitted screen stands at the desktop's corner; any other where the
    // desktop puts it.
    const int at = m_fitted ? 0 : SDL_WINDOWPOS_UNDEFINED;
    m_backend->window = SDL_CreateWindow(title ? title : "", at, at, width, height,
                                         SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
    if (!m_backend->window) {
        std::fprintf(stderr, "screen: cannot open a window (%s); drawing into memory only\n", SDL_GetError());
        m_headless = true;
        return false;
    }
    SDL_StartTextInput();
    SDL_SysWMinfo info;
    // SDL compares this version with its own and refuses to fill the structure when it is not set.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(m_backend->window, &info) && info.subsystem == SDL_SYSWM_X11) {
        // Watching the X connection lets arriving events end the loop's wait and be pumped at
        // once. The handler holds this, and the stored descriptor is what Close needs to remove
        // it.
        m_backend->x11Fd = ConnectionNumber(info.info.x11.display);
        uiloop::WatchFd(m_backend->x11Fd, POLLIN, [this](short) { PumpEvents(); });
    }
    return true;
}

bool Screen::FitToWindow(const char* title, int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    // Must be set before OpenScreen, which reads it to choose between the desktop's corner and a
    // position picked by the desktop.
    m_fitted = true;
    if (!m_open) {
        InstallCloseSignals();
        OpenScreen(title, width, height);
    } else {
        SetTitle(title);
        // The new framebuffer has none of the old picture, so all of it is marked for the next
        // present.
        m_framebuffer.Create(width, height);
        m_dirty = CRect(0, 0, width, height);
        if (m_backend && m_backend->window) {
            SDL_SetWindowSize(m_backend->window, width, height);
            SDL_SetWindowPosition(m_backend->window, 0, 0);
        }
    }
    return true;
}

// When it returns false, the caller's point is left untouched.
bool Screen::GetDesktopPosition(CPoint* topLeft) const
{
    if (!topLeft || !m_backend || !m_backend->window)
        return false;
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(m_backend->window, &x, &y);
    *topLeft = CPoint(x, y);
    return true;
}

void Screen::MoveOnDesktop(CPoint topLeft)
{
    if (m_backend && m_backend->window)
        SDL_SetWindowPosition(m_backend->window, topLeft.x, topLeft.y);
}

void Screen::CaptureDesktopPointer(bool on)
{
    if (m_backend && m_backend->window)
        SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
}

void Screen::SetTitle(const char* title)
{
    if (m_backend && m_backend->window)
        SDL_SetWindowTitle(m_backend->window, title ? title : "");
}

// Opening first gives the surface its size. The reference names the same object after FitToWindow,
// but its dimensions may then differ.
Surface& Screen::Framebuffer()
{
    EnsureOpen();
    return m_framebuffer;
}

CSize Screen::Size()
{
    EnsureOpen();
    return CSize(m_framebuffer.Width(), m_framebuffer.Height());
}

// Clips to the framebuffer, then widens the one dirty rectangle to enclose both areas. Marking
// (0,0,10,10) and (90,90,100,100) leaves (0,0,100,100), so two small distant changes cost a full
// copy of the area between them.
void Screen::MarkDirty(const CRect& rect)
{
    CRect r;
    if (!r.IntersectRect(rect, m_framebuffer.Bounds()))
        return;
    m_dirty.UnionRect(m_dirty, r);
}

void Screen::Present(bool force)
{
    if (m_dirty.IsRectEmpty())
        return;
    const std::int64_t now = NowMs();
    // Returning here keeps the dirty area for a later call. After a present at 1000 ms, an
    // unforced call at 1010 does nothing and one at 1016 goes through.
    if (!force && now - m_lastPresentMs < kFrameMs)
        return;
    m_lastPresentMs = now;
    ++m_presents;
    const CRect dirty = m_dirty;
    m_dirty.SetRectEmpty();
    // A present without a window still counts and records its end time, so both can be read in
    // headless runs.
    if (!m_backend || !m_backend->window) {
        m_lastPresentEnd = std::chrono::steady_clock::now();
        return;
    }
    // Fetched for every present because SDL invalidates the window surface when the window is
    // resized.
    SDL_Surface* target = SDL_GetWindowSurface(m_backend->window);
    if (!target)
        return;
    CRect r;
    // The window can differ in size from the framebuffer, so the copy is limited to what the
    // target holds.
    if (!r.IntersectRect(dirty, CRect(0, 0, target->w, target->h)))
        return;
    // The source advances in 32-bit pixels and the target in bytes: with left at 10 and 4 bytes
    // per pixel, the source moves 10 elements and the target 40 bytes. Likewise the framebuffer's
    // pitch counts pixels and is multiplied by 4 for SDL.
    const std::uint32_t* src = m_framebuffer.Row(r.top) + r.left;
    auto* dst = static_cast<std::uint8_t*>(target->pixels) + r.top * target->pitch +
                r.left * target->format->BytesPerPixel;
    SDL_ConvertPixels(r.Width(), r.Height(), SDL_PIXELFORMAT_RGB888, src, m_framebuffer.Pitch() * 4,
                      target->format->format, dst, target->pitch);
    SDL_Rect rect{r.left, r.top, r.Width(), r.Height()};
    SDL_UpdateWindowSurfaceRects(m_backend->window, &rect, 1);
    m_lastPresentEnd = std::chrono::steady_clock::now();
}

// Virtual-key codes from SDL keys: letters and digits by their place on the
// keyboard (so that they are the same under any layout), the rest by meaning.
static UINT VirtualKey(const SDL_Keysym& key)
{
    const SDL_Scancode sc = key.scancode;
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return 'A' + static_cast<UINT>(sc - SDL_SCANCODE_A);
    // SDL places 0 after 9, while the virtual keys place it before 1, so zero needs its own case
    // here and on the keypad. The third digit key gives '1' + 2, which is '3'.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return '1' + static_cast<UINT>(sc - SDL_SCANCODE_1);
    if (sc == SDL_SCANCODE_0)
        return '0';
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return VK_F1 + static_cast<UINT>(sc - SDL_SCANCODE_F1);
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
        return VK_NUMPAD0 + 1 + static_cast<UINT>(sc - SDL_SCANCODE_KP_1);
    switch (sc) {
    case SDL_SCANCODE_KP_0: return VK_NUMPAD0;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return VK_RETURN;
    case SDL_SCANCODE_ESCAPE: return VK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE: return VK_BACK;
    case SDL_SCANCODE_TAB: return VK_TAB;
    case SDL_SCANCODE_SPACE: return VK_SPACE;
    case SDL_SCANCODE_LEFT: return VK_LEFT;
    case SDL_SCANCODE_RIGHT: return VK_RIGHT;
    case SDL_SCANCODE_UP: return VK_UP;
    case SDL_SCANCODE_DOWN: return VK_DOWN;
    case SDL_SCANCODE_HOME: return VK_HOME;
    case SDL_SCANCODE_END: return VK_END;
    case SDL_SCANCODE_PAGEUP: return VK_PRIOR;
    case SDL_SCANCODE_PAGEDOWN: return VK_NEXT;
    case SDL_SCANCODE_INSERT: return VK_INSERT;
    case SDL_SCANCODE_DELETE: return VK_DELETE;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return VK_SHIFT;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return VK_CONTROL;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: return VK_MENU;
    case SDL_SCANCODE_CAPSLOCK: return VK_CAPITAL;
    // Ctrl+Pause is Break on a PC keyboard, which has its own virtual key.
    case SDL_SCANCODE_PAUSE: return (key.mod & KMOD_CTRL) ? VK_CANCEL : VK_PAUSE;
    case SDL_SCANCODE_CANCEL: return VK_CANCEL;
    case SDL_SCANCODE_PRINTSCREEN: return VK_SNAPSHOT;
    case SDL_SCANCODE_SCROLLLOCK: return VK_SCROLL;
    case SDL_SCANCODE_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDL_SCANCODE_KP_MULTIPLY: return VK_MULTIPLY;
    case SDL_SCANCODE_KP_PLUS: return VK_ADD;
    case SDL_SCANCODE_KP_MINUS: return VK_SUBTRACT;
    case SDL_SCANCODE_KP_PERIOD: return VK_DECIMAL;
    case SDL_SCANCODE_KP_DIVIDE: return VK_DIVIDE;
    case SDL_SCANCODE_SEMICOLON: return VK_OEM_1;
    case SDL_SCANCODE_EQUALS: return VK_OEM_PLUS;
    case SDL_SCANCODE_COMMA: return VK_OEM_COMMA;
    case SDL_SCANCODE_MINUS: return VK_OEM_MINUS;
    case SDL_SCANCODE_PERIOD: return VK_OEM_PERIOD;
    case SDL_SCANCODE_SLASH: return VK_OEM_2;
    case SDL_SCANCODE_GRAVE: return VK_OEM_3;
    case SDL_SCANCODE_LEFTBRACKET: return VK_OEM_4;
    case SDL_SCANCODE_BACKSLASH: return VK_OEM_5;
    case SDL_SCANCODE_RIGHTBRACKET: return VK_OEM_6;
    case SDL_SCANCODE_APOSTROPHE: return VK_OEM_7;
    default: return 0;
    }
}

// The SDL masks cover the left and right keys together, so either side sets the flag.
static UINT Mods(Uint16 mod)
{
    UINT m = 0;
    if (mod & KMOD_SHIFT) m |= ModShift;
    if (mod & KMOD_CTRL) m |= ModControl;
    if (mod & KMOD_ALT) m |= ModAlt;
    return m;
}

// Empties SDL's event queue in one call. Both the queue's pump hook and the watched X connection
// lead here; whichever comes second finds nothing left and returns.
void Screen::PumpEvents()
{
    if (!m_backend || !m_backend->window)
        return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_MOUSEMOTION:
            InjectMouseMove(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            InjectMouseButton(e.button.button, e.type == SDL_MOUSEBUTTONDOWN, e.button.x, e.button.y,
                              e.button.clicks);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A key without a virtual code gives 0 and is dropped here. Characters travel
            // separately as text events, so they follow the user's layout even though letter keys
            // go by position.
            if (UINT vk = VirtualKey(e.key.keysym))
                InjectKey(vk, e.type == SDL_KEYDOWN, Mods(e.key.keysym.mod), e.key.repeat != 0);
            break;
        case SDL_TEXTINPUT:
            InjectText(e.text.text);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                InjectAppActive(true);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                InjectAppActive(false);
            else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESTORED)
                MarkDirty(m_framebuffer.Bounds());
            break;
        // SDL sends this when its last window is asked to close. It becomes a close request, and
        // the loop goes on.
        case SDL_QUIT:
            InjectCloseRequest();
            break;
        default:
            break;
        }
    }
}

// Blackens each rectangle of the region within the framebuffer and marks it dirty; nothing is
// shown until the next present.
void Screen::FillDesktop(const CRgn& area)
{
    EnsureOpen();
    area.ForEachRect(m_framebuffer.Bounds(), [this](const CRect& r) {
        m_framebuffer.FillRect(r, 0x000000);
        MarkDirty(r);
    });
}

void Screen::SetCursorShape(int cursorId)
{
    if (!m_backend || !m_backend->window)
        return;
    // IDC_WAIT shows the wait cursor; anything else the arrow.
    SDL_Cursor* c = SDL_CreateSystemCursor(cursorId == IDC_WAIT ? SDL_SYSTEM_CURSOR_WAIT : SDL_SYSTEM_CURSOR_ARROW);
    if (!c)
        return;
    // The new cursor is put in place before the old one is freed, so the cursor in use is never
    // the one released.
    SDL_SetCursor(c);
    if (m_backend->cursor)
        SDL_FreeCursor(m_backend->cursor);
    m_backend->cursor = c;
}

void Screen::Minimize()
{
    if (m_backend && m_backend->window)
        SDL_MinimizeWindow(m_backend->window);
}

// The watch goes first, since its handler would call back into this object. Resetting the backend
// makes a second call do nothing.
void Screen::Close()
{
    if (!m_backend)
        return;
    if (m_backend->x11Fd >= 0)
        uiloop::UnwatchFd(m_backend->x11Fd);
    if (m_backend->cursor)
        SDL_FreeCursor(m_backend->cursor);
    if (m_backend->window)
        SDL_DestroyWindow(m_backend->window);
    // The screen still counts as open afterwards, so later drawing goes to the framebuffer alone
    // and no new window appears.
    m_backend.reset();
    // SDL itself stays: quitting it would unload the display libraries while
    // their caches are still referenced, which leak checkers cannot tell apart.
}

} // namespace plat
