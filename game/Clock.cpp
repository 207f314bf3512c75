/*
 * Counts the time of both sides in whole seconds and shows it, White in this window and Black in a
 * separate digits view. A side's elapsed time is its booked m_used plus, for the side being timed,
 * the current period, measured from m_start while running and kept in m_held while standing.
 * StartSide books one period and opens the next. OnTick redraws the timed side and, when a
 * countdown reaches zero, stops the clock and sends ID_LOSE_ON_TIME.
 */
#include "game/Clock.h"

#include "game/Chess.h"
#include "game/GameCommands.h"
#include "game/GameFrame.h"
#include "platform/gfx/CBitmap.h"
#include "platform/gfx/CDC.h"
#include "toolkit/DigitsView.h"
#include "toolkit/JpegImage.h"

#include <chrono>
#include <cstdio>

Clock* g_pClock = nullptr;

namespace {

constexpr UINT_PTR CLOCK_TIMER = 1;
constexpr UINT CLOCK_PERIOD_MS = 1000;

// The static is built on first use, so it is ready whenever it is asked for; while it is empty,
// GetSeconds falls back to the steady clock.
Clock::SecondsSource& Source()
{
    static Clock::SecondsSource source;
    return source;
}

// Unaffected by changes to the system time. Its starting point is arbitrary, so only differences
// between two readings mean anything.
int SteadySeconds()
{
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

} // namespace

Clock::Clock() = default;

Clock::~Clock()
{
    // Only the registered clock withdraws the global pointer; destroying another one leaves it
    // alone.
    if (g_pClock == this)
        g_pClock = nullptr;
}

void Clock::SetSecondsSource(SecondsSource source) { Source() = std::move(source); }

int Clock::GetSeconds() { return Source() ? Source()() : SteadySeconds(); }

// Negative input shows as zero. 3725 seconds give 1 hour, (3725 - 3600) / 60 = 2 minutes and 3725
// % 60 = 5 seconds: "01:02:05".
CString Clock::FormatTime(int seconds)
{
    if (seconds < 0)
        seconds = 0;
    const int hours = seconds / 3600;
    const int minutes = (seconds - hours * 3600) / 60;
    CString text;
    text.Format("%02d:%02d:%02d", hours, minutes, seconds % 60);
    return text;
}

BOOL Clock::CreateFromLayout(CWnd* parent, CCreateContext* context, const char* line, CPoint origin)
{
    int x1, y1, x2, y2, x3, y3, x4, y4;
    char font[64] = {};
    // Two rectangles, White's then Black's, and a font name without spaces; 63 characters leave
    // room for the terminator. A malformed line deletes the object, so it must come from new and
    // not be used after FALSE.
    if (!line || std::sscanf(line, "%d %d %d %d %d %d %d %d %63s", &x1, &y1, &x2, &y2, &x3, &y3, &x4, &y4, font) != 9) {
        delete this;
        return FALSE;
    }
    m_origin = origin;
    CRect white(x1, y1, x2, y2);
    white.OffsetRect(origin.x, origin.y);
    m_whiteFont.Load(font);

    GameFrame* frame = dynamic_cast<GameFrame*>(parent);
    if (!frame)
        frame = GetGameFrame();
    m_pFace = frame ? &frame->GetFace() : nullptr;

    // The digits view draws the face without changing it.
    auto* black = new CDigitsView();
    if (black->Create(parent, const_cast<CJpegImage*>(m_pFace), font, CRect(x3, y3, x4, y4), origin)) {
        m_pBlackView = black;
        m_hBlackView = black->m_hWnd;
    } else if (!black->IsWindow()) {
        delete black;
    }

    // A failed CreateOrDelete may have deleted this object, so the cleanup works from local copies
    // and not from members.
    CDigitsView* blackView = m_pBlackView;
    const HWND blackHandle = m_hBlackView;
    if (!CreateOrDelete("clock", WS_CHILD | WS_VISIBLE, white, parent, IDC_CLOCK_VIEW, context)) {
        if (blackView && CWnd::FromHandle(blackHandle) == blackView)
            blackView->DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

CDigitsView* Clock::BlackView() const
{
    // The black view's window can go away on its own, so the pointer is used only while its handle
    // still maps to it.
    return m_pBlackView && CWnd::FromHandle(m_hBlackView) == m_pBlackView ? m_pBlackView : nullptr;
}

int Clock::Shown(Color colour, int elapsed) const
{
    // Counting down from 300, 290 elapsed seconds show 10 and 305 show 0, never a negative time.
    if (!m_bCountDown)
        return elapsed;
    return m_limit[colour] > elapsed ? m_limit[colour] - elapsed : 0;
}

int Clock::PeriodSeconds() const { return m_bRunning ? GetSeconds() - m_start[m_side] : m_held; }

void Clock::Reset()
{
    m_used[Black] = m_used[White] = 0;
    // Both: the side timed before the reset may be either.
    m_start[White] = m_start[Black] = GetSeconds();
    m_held = 0;
    // The next StartSide books nothing, so the time between a reset and the first start is charged
    // to neither side. Limits and the countdown mode survive the reset.
    m_bFresh = TRUE;
    m_bRunning = TRUE;
    m_bFlagged = FALSE;
    m_bStopped = FALSE;
    ShowSide(White);
    ShowSide(Black);
}

void Clock::StartSide(Color colour)
{
    // The side timed so far books its period; a side started again books
    // its own period and begins a new one.
    const Color previous = m_side;
    const BOOL book = !m_bFresh;
    // Must come before the fields below are overwritten, since PeriodSeconds reads them. If White
    // has 40 used and started at 100, starting Black at 112 leaves White with 52.
    if (book)
        m_used[previous] += PeriodSeconds();
    m_bFresh = FALSE;
    m_bStopped = FALSE;
    m_start[colour] = GetSeconds();
    m_held = 0;
    m_side = colour;
    m_bRunning = TRUE;
    // Ticks draw only the timed side, so the side just left needs its final time drawn here.
    if (book && previous != colour)
        ShowSide(previous);
}

void Clock::Pause()
{
    if (!m_bRunning || m_bStopped)
        return;
    m_held = GetSeconds() - m_start[m_side];
    m_bRunning = FALSE;
}

void Clock::Resume()
{
    // A stopped clock needs StartSide or Reset to run again.
    if (m_bRunning || m_bStopped || m_bFlagged)
        return;
    // The start is moved back by the held time: 7 seconds held and resumed at 500 give a start of
    // 493, so the period goes on from 7.
    m_start[m_side] = GetSeconds() - m_held;
    m_bRunning = TRUE;
}

void Clock::TogglePause()
{
    if (m_bRunning)
        Pause();
    else
        Resume();
}

void Clock::Stop()
{
    // A paused clock already has its period in m_held, and measuring again would add the pause.
    if (m_bRunning)
        m_held = GetSeconds() - m_start[m_side];
    m_bRunning = FALSE;
    m_bStopped = TRUE;
}

void Clock::SetLimit(int seconds, Color colour)
{
    m_limit[colour] = seconds;
    // Only booked time is cleared; the period in progress counts against the new limit at the next
    // StartSide. UpdateTimeControl relies on this: with 50 seconds carried onto 300 and a period
    // of 10, 340 remain.
    m_used[colour] = 0;
    // The flag is shared: both displays may change their meaning.
    m_bCountDown = TRUE;
    ShowSide(White);
    ShowSide(Black);
}

void Clock::SetUnlimited()
{
    m_bCountDown = FALSE;
    ShowSide(White);
    ShowSide(Black);
}

void Clock::OnTick()
{
    if (!m_bRunning)
        return;
    // One reading serves both the elapsed time and the new start, so no second is lost between
    // them.
    const int now = GetSeconds();
    const int elapsed = m_used[m_side] + now - m_start[m_side];
    const int shown = Shown(m_side, elapsed);
    DrawTime(shown, m_side);
    // m_bFlagged keeps later ticks from sending the command again before a reset.
    if (m_bCountDown && shown == 0 && !m_bFlagged) {
        // The whole period is booked, so a later StartSide adds nothing twice.
        m_bFlagged = TRUE;
        m_used[m_side] = elapsed;
        m_start[m_side] = now;
        Stop();
        // Synchronously: the document's handling runs inside this tick.
        if (IsWindow())
            SendMessage(WM_COMMAND, ID_LOSE_ON_TIME, 0);
        else
            OnCmdMsg(ID_LOSE_ON_TIME, 0);
    }
}

// Booked time only; the period in progress is not included.
int Clock::GetUsed(Color colour) const { return m_used[colour]; }
int Clock::GetLimit(Color colour) const { return m_limit[colour]; }
Color Clock::GetSide() const { return m_side; }
BOOL Clock::IsRunning() const { return m_bRunning; }
BOOL Clock::IsFlagged() const { return m_bFlagged; }

void Clock::ShowSide(Color colour)
{
    // The timed side's current period counts too, so that a repaint between
    // two ticks shows what the last tick showed.
    const int elapsed = m_used[colour] + (colour == m_side ? PeriodSeconds() : 0);
    DrawTime(Shown(colour, elapsed), colour);
}

void Clock::DrawTime(int seconds, Color colour)
{
    // Stored even when there is no window to draw on.
    m_text[colour] = FormatTime(seconds);
    if (colour != White) {
        if (CDigitsView* black = BlackView())
            black->SetText(m_text[colour]);
        return;
    }
    if (!IsWindow())
        return;
    if (CDC* dc = GetDC()) {
        PaintWhite(dc);
        ReleaseDC(dc);
    }
}

// The face and the digits are composed in memory and copied in one step, which avoids flicker.
void Clock::PaintWhite(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(dc) || !bitmap.CreateCompatibleBitmap(dc, client.Width(), client.Height()))
        return;
    CBitmap* old = memory.SelectObject(&bitmap);
    // The part of the face under this window.
    CRect source = GetRectInParent();
    // Removing the layout origin turns parent coordinates into face coordinates.
    source.OffsetRect(-m_origin.x, -m_origin.y);
    if (!m_pFace || !const_cast<CJpegImage*>(m_pFace)->Draw(&memory, client, source, SRCCOPY))
        memory.FillSolidRect(client, RGB(0, 0, 0));
    m_whiteFont.DrawText(0, 0, m_text[White], &memory);
    dc->BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap must be out of the device context before it is destroyed.
    memory.SelectObject(old);
}

void Clock::OnInitialUpdate()
{
    // Time controls come first, so the reset draws with their limits. Reset leaves the clock
    // running, hence the Pause after it: the clock stands at zero until a side is started or it is
    // resumed.
    if (Chess* document = dynamic_cast<Chess*>(GetDocument()))
        document->InitTimeControls();
    SetTimer(CLOCK_TIMER, CLOCK_PERIOD_MS);
    Reset();
    Pause();
}

void Clock::OnDraw(CDC* dc)
{
    m_text[White] = FormatTime(Shown(White, m_used[White] + (m_side == White ? PeriodSeconds() : 0)));
    if (dc)
        PaintWhite(dc);
    ShowSide(Black);
}

void Clock::OnTimer(UINT_PTR id)
{
    if (id == CLOCK_TIMER)
        OnTick();
}

// PaintWhite covers the whole client area, so erasing the background first would only flicker.
BOOL Clock::OnEraseBkgnd(CDC* /*dc*/) { return TRUE; }

const char* GetColorName(Color colour)
{
    return colour == White ? "White" : "Black";
}
