/*
 * Implements the sample's windows, which paint themselves from their own state. A SampleButton
 * turns a mouse click into a WM_COMMAND sent to its parent, whose OnCommand changes a field and
 * invalidates the rectangle that shows it, leaving the drawing to OnPaint. SampleDialog runs a
 * nested modal loop inside such a command and hands back its result and text. The animation strip
 * is the exception: the timer draws it directly as well.
 */
#include "SampleWindows.h"

#include "ControlsDemo.h"

#include "platform/gfx/CDC.h"
#include "platform/ui/DialogKeys.h"

#include <cstdio>

namespace {

constexpr COLORREF kBackground = RGB(20, 30, 40);
const CRect kPanel(300, 40, 500, 240);
const CRect kResult(300, 300, 700, 340);
const CRect kStrip(40, 400, 760, 440);
constexpr int kBoxSize = 40;

} // namespace

// Button.

BOOL SampleButton::Create(const char* text, const CRect& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(text, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, id);
}

void SampleButton::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(&ps);
    CRect r;
    GetClientRect(&r);
    // Fills the whole client area, which is why the button's OnEraseBkgnd can answer TRUE without
    // painting.
    dc->FillSolidRect(r, m_pressed ? RGB(90, 90, 90) : RGB(160, 160, 160));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));
    CString text = GetWindowText();
    dc->DrawText(text, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    EndPaint(&ps);
}

void SampleButton::OnLButtonDown(UINT, CPoint)
{
    // With the capture held, the button-up arrives here even if the pointer has left the button;
    // otherwise m_pressed could stay set.
    SetCapture();
    m_pressed = true;
    RedrawWindow();
}

void SampleButton::OnLButtonUp(UINT, CPoint point)
{
    if (!m_pressed)
        return;
    // The released look is restored before the command is sent, because SendMessage may not return
    // for a long time: the Dialog button's command runs a whole modal loop.
    m_pressed = false;
    ReleaseCapture();
    RedrawWindow();
    CRect r;
    GetClientRect(&r);
    // Letting go outside the button cancels the click. PtInRect excludes the right and bottom
    // edges, so on a button 160 wide x 159 counts and x 160 does not.
    if (r.PtInRect(point))
        GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(m_hWnd));
}

// Dialog.

int SampleDialog::DoModal(CWnd* owner)
{
    // The -1 for a failed creation differs from both IDOK and IDCANCEL. The owner must not be
    // null, as it is disabled and enabled below.
    if (!CreateEx(0, "dialog", WS_POPUP | WS_VISIBLE, CRect(250, 200, 550, 400), owner, 0))
        return -1;
    m_ok.Create("OK", CRect(110, 140, 190, 180), this, IDOK);
    // Printed once the OK button exists, so a script waiting for this line can click it.
    std::printf("dialog open\n");
    owner->EnableWindow(FALSE);
    const int result = RunModalLoop();
    // The owner is enabled before the dialog is destroyed, so that it can take the activation
    // back; a disabled window could not.
    owner->EnableWindow(TRUE);
    DestroyWindow();
    return result;
}

BOOL SampleDialog::PreTranslateMessage(MSG* msg) { return IsDialogMessage(this, msg); }

BOOL SampleDialog::OnCommand(WPARAM wParam, LPARAM)
{
    const UINT id = LOWORD(wParam);
    // There is no Cancel button here; by dialog convention IDCANCEL comes from the Escape key.
    if (id != IDOK && id != IDCANCEL)
        return FALSE;
    EndModalLoop(static_cast<int>(id));
    return TRUE;
}

void SampleDialog::OnChar(UINT ch, UINT, UINT)
{
    // Control characters such as backspace (8) and Enter (13) are not added to the text.
    if (ch < 32)
        return;
    m_text += static_cast<char>(ch);
    std::printf("text %s\n", m_text.GetString());
    // Has to match the box in OnPaint, which fills it white, so no erase is asked for.
    CRect box(20, 40, 280, 90);
    InvalidateRect(&box, FALSE);
}

BOOL SampleDialog::OnEraseBkgnd(CDC* dc)
{
    CRect r;
    GetClientRect(&r);
    dc->FillSolidRect(r, RGB(200, 200, 200));
    return TRUE;
}

void SampleDialog::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(&ps);
    CRect box(20, 40, 280, 90);
    dc->FillSolidRect(box, RGB(255, 255, 255));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));
    CRect text = box;
    text.DeflateRect(6, 0);
    dc->DrawText(m_text, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    EndPaint(&ps);
}

// Main window.

BOOL SampleMainWindow::Create(const CRect& rect)
{
    return CreateEx(0, "ui-sample", WS_POPUP | WS_VISIBLE, rect, nullptr, 0, CS_DBLCLKS);
}

int SampleMainWindow::OnCreate()
{
    m_color.Create("Color", CRect(40, 40, 200, 90), this, ID_COLOR);
    m_dialog.Create("Dialog", CRect(40, 120, 200, 170), this, ID_DIALOG);
    m_controls.Create("Controls", CRect(40, 200, 200, 250), this, ID_CONTROLS);
    if (m_animated)
        SetTimer(ID_ANIMATION, 30);
    return 0;
}

BOOL SampleMainWindow::OnCommand(WPARAM wParam, LPARAM)
{
    switch (LOWORD(wParam)) {
    case ID_COLOR:
        m_blue = !m_blue;
        std::printf("color %d\n", m_blue ? 1 : 0);
        InvalidateRect(&kPanel, FALSE);
        return TRUE;
    case ID_DIALOG: {
        SampleDialog dialog;
        m_result = dialog.DoModal(this);
        // The text is taken over whatever the result, so a cancelled dialog's text is shown too.
        m_resultText = dialog.Text();
        std::printf("dialog closed %d %s\n", m_result, m_resultText.GetString());
        InvalidateRect(&kResult, FALSE);
        return TRUE;
    }
    case ID_CONTROLS: {
        ControlsDemo demo(this);
        const int result = demo.DoModal();
        std::printf("controls closed %d %s\n", result, demo.Name().GetString());
        return TRUE;
    }
    default:
        return FALSE;
    }
}

BOOL SampleMainWindow::OnEraseBkgnd(CDC* dc)
{
    CRect r;
    GetClientRect(&r);
    dc->FillSolidRect(r, kBackground);
    return TRUE;
}

void SampleMainWindow::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(&ps);
    dc->FillSolidRect(kPanel, m_blue ? RGB(0, 0, 255) : RGB(255, 0, 0));
    // 0 gives grey, IDOK green, and any other result, IDCANCEL or -1, dark red.
    const COLORREF result = m_result == IDOK ? RGB(0, 200, 0) : m_result ? RGB(120, 0, 0) : RGB(60, 60, 60);
    dc->FillSolidRect(kResult, result);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(255, 255, 255));
    CRect text = kResult;
    dc->DrawText(m_resultText, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // Drawn here as well, so the strip is restored after being covered, and appears even without a
    // timer.
    DrawAnimation(dc);
    EndPaint(&ps);
}

void SampleMainWindow::DrawAnimation(CDC* dc)
{
    dc->FillSolidRect(kStrip, RGB(0, 0, 0));
    // The box moves back and forth over 760 - 40 - 40 = 680 pixels, so a full cycle is 1360. Frame
    // 100 puts it at x 140; frame 1000 is on the way back, at 40 + 1360 - 1000 = 400.
    const int span = kStrip.Width() - kBoxSize;
    const int step = m_frame % (2 * span);
    const int x = kStrip.left + (step < span ? step : 2 * span - step);
    dc->FillSolidRect(CRect(x, kStrip.top, x + kBoxSize, kStrip.bottom), RGB(255, 220, 0));
}

void SampleMainWindow::OnTimer(UINT_PTR id)
{
    if (id != ID_ANIMATION)
        return;
    m_frame += 4;
    // Straight onto the screen, outside paint: the dialog above clips it.
    CDC* dc = GetDC();
    DrawAnimation(dc);
    ReleaseDC(dc);
    // Reached on the tenth tick, as each adds 4.
    if (m_frame == 40)
        std::printf("animating\n");
}

void SampleMainWindow::OnDestroy()
{
    KillTimer(ID_ANIMATION);
    std::printf("closing\n");
}
