#pragma once

#include "engine/Color.h"
#include "platform/app/View.h"
#include "platform/base/CString.h"
#include "platform/base/Rect.h"
#include "toolkit/DigitFont.h"

#include <functional>

class CDC;
class CDigitsView;
class CJpegImage;
struct CCreateContext;

// The game time of both players, shown as "%02d:%02d:%02d": White's time in
// this window, Black's in a digits view beside it. Each side counts up from
// zero or, once the document has given limits, down from its limit; a side
// that reaches zero while counting down is reported once with
// ID_LOSE_ON_TIME. Driven by timer 1 every 1000 ms, or by the search's own
// timer while the engine thinks (OnTick).
//
// States: running (the timed side's time counts), paused (Pause: the time
// stands until Resume), stopped (Stop, at a game end or a time-out: only
// StartSide or Reset start it again; pausing and resuming do nothing) and
// flagged (a time-out was reported; it stays until Reset, so no second one
// follows).
class Clock : public CView {
public:
    Clock();
    ~Clock() override;

    // The layout's "clock" line: White's rectangle (x1 y1 x2 y2), Black's
    // (x3 y3 x4 y4) and the digit font's name, at the face origin. The face
    // behind the times is the main window's (parent, when it is the game's
    // frame, else GetGameFrame's). On FALSE the object is gone (as
    // CView::CreateOrDelete).
    BOOL CreateFromLayout(CWnd* parent, CCreateContext* context, const char* line, CPoint origin);

    void Reset();
    void StartSide(Color colour);
    void Pause();
    void Resume();
    void TogglePause();
    void Stop();
    void SetLimit(int seconds, Color colour);
    void SetUnlimited();
    void OnTick();

    int GetUsed(Color colour) const;
    int GetLimit(Color colour) const;
    Color GetSide() const;
    BOOL IsRunning() const;
    BOOL IsFlagged() const;
    // Stopped by Stop (a game end or a time-out) and not started again.
    BOOL IsStopped() const { return m_bStopped; }
    // The text each side's display shows now.
    const CString& GetShownText(Color colour) const { return m_text[colour]; }

    // "%02d:%02d:%02d" of hours, minutes and seconds.
    static CString FormatTime(int seconds);

    // The seconds source, monotonic; tests put their own in place (null
    // restores the steady clock's).
    using SecondsSource = std::function<int()>;
    static void SetSecondsSource(SecondsSource source);
    static int GetSeconds();

    void OnInitialUpdate() override;
    void OnDraw(CDC* dc) override;

protected:
    void OnTimer(UINT_PTR id) override;
    BOOL OnEraseBkgnd(CDC* dc) override;

private:
    // The time a side's display shows for elapsed seconds.
    int Shown(Color colour, int elapsed) const;
    // Seconds of the timed side's current period.
    int PeriodSeconds() const;
    void ShowSide(Color colour);
    void DrawTime(int seconds, Color colour);
    void PaintWhite(CDC* dc);
    CDigitsView* BlackView() const;

    CDigitFont m_whiteFont;
    CDigitsView* m_pBlackView = nullptr; // deletes itself with its window
    HWND m_hBlackView = nullptr;         // tells whether it is still there
    BOOL m_bRunning = TRUE;
    BOOL m_bFresh = TRUE;                // no side started since the last reset
    BOOL m_bFlagged = FALSE;
    BOOL m_bStopped = FALSE;
    int m_used[2] = {0, 0};              // seconds booked, by Color
    int m_start[2] = {0, 0};             // when each side's current period started
    int m_held = 0;                      // seconds of the current period while not running
    int m_limit[2] = {0, 0};
    Color m_side = White;                // the side being timed
    BOOL m_bCountDown = FALSE;           // shared by both sides
    CString m_text[2];
    const CJpegImage* m_pFace = nullptr; // the main window's face
    CPoint m_origin;                     // the face origin in the parent
};

// "Black" for 0, "White" for 1.
const char* GetColorName(Color colour);

// The clock view of the main window, set by its layout loader.
extern Clock* g_pClock;
