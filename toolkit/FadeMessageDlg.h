#pragma once

#include "platform/gfx/CBitmap.h"
#include "toolkit/SkinDialog.h"

// A short game message on the face "message": it stands still for half a
// second, then fades out into what lay behind it and closes itself with 1.
// Run with DoModal.
//
// Timer 1000 ticks every 50 ms: 10 still ticks, then frames at alpha 245,
// 235, ... 15 (the snapshot of the face blended over the background taken at
// the first erase), closing on the 35th tick. A paint or erase during the
// fade also advances it by one tick.
class CFadeMessageDlg : public CSkinDialog {
public:
    CFadeMessageDlg(const char* text, CPoint* position, CWnd* parent);
    ~CFadeMessageDlg() override;

    BOOL OnInitDialog() override;

    int GetAlpha() const { return m_alpha; }
    int GetDelay() const { return m_delay; }

    static constexpr UINT_PTR FADE_TIMER = 1000;
    static constexpr UINT FADE_PERIOD_MS = 50;

protected:
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;
    void OnActivateApp(BOOL active, DWORD threadId) override;

private:
    void Tick();

    CString m_text;
    CBitmap m_snapshot;
    CBitmap m_background;
    int m_alpha = 255;
    int m_delay = 10;
};
