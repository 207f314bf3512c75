#include "toolkit/FadeMessageDlg.h"

#include "platform/gfx/CDC.h"

namespace {

constexpr int STILL_TICKS = 10;
constexpr int ALPHA_STEP = 10;

// Copies width x height pixels of source at (x, y) into bitmap, made anew.
void Capture(CBitmap& bitmap, CDC* source, int x, int y, int width, int height)
{
    CDC memory;
    bitmap.DeleteObject();
    if (!memory.CreateCompatibleDC(source) || !bitmap.CreateCompatibleBitmap(source, width, height))
        return;
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.BitBlt(0, 0, width, height, source, x, y, SRCCOPY);
    memory.SelectObject(old);
}

} // namespace

CFadeMessageDlg::CFadeMessageDlg(const char* text, CPoint* position, CWnd* parent)
    : CSkinDialog("message", position, parent, FALSE, 1), m_text(text ? text : "")
{
}

CFadeMessageDlg::~CFadeMessageDlg() = default;

BOOL CFadeMessageDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetStaticText("msg", m_text);
    m_alpha = 255;
    SetTimer(FADE_TIMER, FADE_PERIOD_MS);
    m_delay = STILL_TICKS;
    return TRUE;
}

void CFadeMessageDlg::Tick()
{
    if (m_delay > 0) {
        --m_delay;
        return;
    }
    const int w = m_face.GetWidth();
    const int h = m_face.GetHeight();
    if (m_alpha == 255) {
        // The face as drawn, caption included.
        if (CDC* dc = GetDC()) {
            Capture(m_snapshot, dc, 0, 0, w, h);
            ReleaseDC(dc);
        }
    }
    m_alpha -= ALPHA_STEP;
    if (m_alpha < ALPHA_STEP) {
        EndDialog(1);
        return;
    }
    CDC* dc = GetDC();
    if (!dc)
        return;
    CDC frame;
    CDC layer;
    CBitmap bitmap;
    if (frame.CreateCompatibleDC(dc) && layer.CreateCompatibleDC(dc) && bitmap.CreateCompatibleBitmap(dc, w, h)) {
        CBitmap* oldFrame = frame.SelectObject(&bitmap);
        CBitmap* oldLayer = layer.SelectObject(&m_background);
        frame.BitBlt(0, 0, w, h, &layer, 0, 0, SRCCOPY);
        layer.SelectObject(&m_snapshot);
        BLENDFUNCTION blend;
        blend.SourceConstantAlpha = static_cast<BYTE>(m_alpha);
        frame.AlphaBlend(0, 0, w, h, &layer, 0, 0, w, h, blend);
        dc->BitBlt(0, 0, w, h, &frame, 0, 0, SRCCOPY);
        layer.SelectObject(oldLayer);
        frame.SelectObject(oldFrame);
    }
    ReleaseDC(dc);
}

BOOL CFadeMessageDlg::OnEraseBkgnd(CDC* dc)
{
    if (m_alpha != 255) {
        Tick();
        return TRUE;
    }
    // What lies behind the box, taken before the face covers it: the screen
    // under the window, read through the box's own context (its origin is
    // the window's screen position).
    if (dc)
        Capture(m_background, dc, 0, 0, m_face.GetWidth(), m_face.GetHeight());
    return CSkinDialog::OnEraseBkgnd(dc);
}

void CFadeMessageDlg::OnPaint()
{
    if (m_alpha == 255) {
        CSkinDialog::OnPaint();
        return;
    }
    // Validated without an erase, which would count as a second step.
    ValidateRect(nullptr);
    Tick();
}

void CFadeMessageDlg::OnTimer(UINT_PTR)
{
    Tick();
}

void CFadeMessageDlg::OnActivateApp(BOOL active, DWORD threadId)
{
    CSkinDialog::OnActivateApp(active, threadId);
    if (!active)
        return;
    if (CWnd* main = GetMainWindow())
        main->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}
