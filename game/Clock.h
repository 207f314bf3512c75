#pragma once

#include "engine/Color.h"
#include "platform/app/View.h"
#include "platform/base/Rect.h"

#include <functional>

class CDC;
struct CCreateContext;

// The game time of both players, shown as "%02d:%02d:%02d": White's time in
// this window, Black's in a digits view beside it. Each side counts up from
// zero or, once the document has given limits, down from its limit; a side
// that reaches zero while counting down is reported once with
// ID_LOSE_ON_TIME. Driven by timer 1 every 1000 ms, or by the search's own
// timer while the engine thinks (OnTick).
class Clock : public CView {
public:
    Clock();
    ~Clock() override;

    // The layout's "clock" line: White's rectangle (x1 y1 x2 y2), Black's
    // (x3 y3 x4 y4) and the digit font's name, at the face origin.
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

    // The seconds source, monotonic; tests put their own in place.
    using SecondsSource = std::function<int()>;
    static void SetSecondsSource(SecondsSource source);

    void OnInitialUpdate() override;
    void OnDraw(CDC* dc) override;
};

// "Black" for 0, "White" for 1.
const char* GetColorName(Color colour);

// The clock view of the main window, set by its layout loader.
extern Clock* g_pClock;
