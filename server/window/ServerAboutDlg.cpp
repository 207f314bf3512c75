/*
 * Shows a small modal box from a template filled in code; the text and button are created as the
 * dialog initialises.
 */
#include "server/window/ServerAboutDlg.h"

#include "platform/app/ControlTypes.h"
#include "platform/ui/Screen.h"

namespace {

constexpr int WIDTH = 220;
constexpr int HEIGHT = 110;

} // namespace

CServerAboutDlg::CServerAboutDlg(CWnd* parent) : CDialog(parent) {}

int CServerAboutDlg::DoModal()
{
    const CSize screen = plat::Screen::Get().Size();
    DialogTemplate t;
    // Centres the box: on an 800 x 600 screen it spans 290 to 510 across and 245 to 355 down.
    t.rect = CRect((screen.cx - WIDTH) / 2, (screen.cy - HEIGHT) / 2, (screen.cx + WIDTH) / 2, (screen.cy + HEIGHT) / 2);
    t.caption = "About server";
    InitModalIndirect(t);
    return CDialog::DoModal();
}

BOOL CServerAboutDlg::OnInitDialog()
{
    const int top = CaptionHeight() + 14;
    // The text sits below the caption, the button is measured from the bottom edge.
    m_text.Create("server Version 1.0", WS_VISIBLE, CRect(16, top, WIDTH - 16, top + 18), this);
    m_ok.Create("OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                CRect(WIDTH / 2 - 40, HEIGHT - 36, WIDTH / 2 + 40, HEIGHT - 12), this, IDOK);
    return TRUE;
}
