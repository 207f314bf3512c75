#pragma once

#include "platform/base/CString.h"
#include "platform/ui/Wnd.h"

// The windows of the sample program: a main window with two push buttons, a
// coloured panel, a result strip and an animation strip, and a modal dialog
// that collects typed text. Every step is written to the standard output, so
// that a script driving the program can wait for it.

// A push button: reports a click to its parent as WM_COMMAND with its id.
class SampleButton : public CWnd {
public:
    BOOL Create(const char* text, const CRect& rect, CWnd* parent, UINT id);
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;

private:
    bool m_pressed = false;
};

class SampleDialog : public CWnd {
public:
    // Answers IDOK or IDCANCEL; the typed text stays in Text().
    int DoModal(CWnd* owner);
    const CString& Text() const { return m_text; }

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnPaint() override;

private:
    SampleButton m_ok;
    CString m_text;
};

class SampleMainWindow : public CWnd {
public:
    static constexpr UINT ID_COLOR = 2000;
    static constexpr UINT ID_DIALOG = 2001;
    static constexpr UINT ID_CONTROLS = 2002;
    static constexpr UINT ID_ANIMATION = 1000;

    // A still window runs no animation timer: it shows what waiting costs.
    explicit SampleMainWindow(bool animated = true) : m_animated(animated) {}
    BOOL Create(const CRect& rect);
    int OnCreate() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;

private:
    void DrawAnimation(CDC* dc);

    SampleButton m_color;
    SampleButton m_dialog;
    SampleButton m_controls;        // opens the standard controls' demo
    bool m_blue = false;
    int m_result = 0;               // 0 no dialog yet, else its result
    CString m_resultText;
    int m_frame = 0;
    bool m_animated = true;
};
