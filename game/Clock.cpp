#include "game/Clock.h"

// Placeholder bodies until the clock view is built.
Clock* g_pClock = nullptr;

Clock::Clock() = default;
Clock::~Clock()
{
    if (g_pClock == this)
        g_pClock = nullptr;
}

BOOL Clock::CreateFromLayout(CWnd* /*parent*/, CCreateContext* /*context*/, const char* /*line*/, CPoint /*origin*/)
{
    return FALSE;
}

void Clock::Reset() {}
void Clock::StartSide(Color /*colour*/) {}
void Clock::Pause() {}
void Clock::Resume() {}
void Clock::TogglePause() {}
void Clock::Stop() {}
void Clock::SetLimit(int /*seconds*/, Color /*colour*/) {}
void Clock::SetUnlimited() {}
void Clock::OnTick() {}
int Clock::GetUsed(Color /*colour*/) const { return 0; }
int Clock::GetLimit(Color /*colour*/) const { return 0; }
Color Clock::GetSide() const { return White; }
BOOL Clock::IsRunning() const { return FALSE; }
BOOL Clock::IsFlagged() const { return FALSE; }
void Clock::SetSecondsSource(SecondsSource /*source*/) {}
void Clock::OnInitialUpdate() { CView::OnInitialUpdate(); }
void Clock::OnDraw(CDC* /*dc*/) {}

const char* GetColorName(Color colour)
{
    return colour == White ? "White" : "Black";
}
