#pragma once

#include "platform/base/Rect.h"
#include "platform/gfx/CRgn.h"
#include "platform/gfx/Surface.h"

#include <chrono>
#include <cstdint>
#include <memory>

namespace plat {

// The program's one screen: an SDL window whose whole area is a framebuffer in
// memory. Every top-level window of the program lives on it, and device
// contexts draw straight into the framebuffer; what was drawn is presented at
// most once a frame and always before the thread blocks. Under the dummy video
// driver (tests) the screen is the framebuffer alone.
class Screen {
public:
    static Screen& Get();
    ~Screen();

    // Opens the screen: title of the desktop window; width and height 0 take
    // the desktop's size (1024 x 768 under the dummy driver). Windows open it
    // with the defaults when it is needed first. FALSE when video cannot start,
    // in which case the screen is a framebuffer in memory only.
    bool Open(const char* title, int width = 0, int height = 0);
    // For a program whose one window is small: the screen takes that
    // window's size (opening when it is not open yet, else resized, its
    // contents lost) and stands at the top-left corner of the desktop; a
    // caption drag of a window that covers the whole screen then moves the
    // screen on the desktop instead of the window on the screen.
    bool FitToWindow(const char* title, int width, int height);
    bool IsFitted() const { return m_fitted; }
    // Desktop coordinates of the screen's top-left corner; false without a
    // real display.
    bool GetDesktopPosition(CPoint* topLeft) const;
    void MoveOnDesktop(CPoint topLeft);
    // While on, the pointer's moves reach the screen wherever the pointer is.
    void CaptureDesktopPointer(bool on);
    void EnsureOpen();
    bool IsOpen() const { return m_open; }
    // True when there is no real display (dummy or offscreen driver, or none).
    bool IsHeadless() const { return m_headless; }

    Surface& Framebuffer();
    CSize Size();
    void SetTitle(const char* title);

    // Something was drawn into rect (screen coordinates).
    void MarkDirty(const CRect& rect);
    // Shows the dirty area; without force only when a frame (16 ms) has passed
    // since the last present.
    void Present(bool force);
    std::uint64_t PresentCount() const { return m_presents; }
    // When the last present ended (benchmarks).
    std::chrono::steady_clock::time_point LastPresentEnd() const { return m_lastPresentEnd; }
    // Feeds pending SDL events to the input entry point.
    void PumpEvents();
    // Paints the parts of the screen that no window covers.
    void FillDesktop(const CRgn& screenArea);
    void SetCursorShape(int cursorId);
    void Minimize();
    // Closes the SDL window at the end of the program (after the last window).
    void Close();

private:
    Screen() = default;
    bool OpenScreen(const char* title, int width, int height);
    struct Backend;

    bool m_open = false;
    bool m_headless = true;
    bool m_fitted = false;
    Surface m_framebuffer;
    CRect m_dirty;
    std::uint64_t m_presents = 0;
    std::int64_t m_lastPresentMs = -1000;
    std::chrono::steady_clock::time_point m_lastPresentEnd;
    std::unique_ptr<Backend> m_backend;
};

} // namespace plat
