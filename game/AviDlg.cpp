/*
 * Hosts an MCI video window inside a skinned dialog and lets that window's mode notifications
 * decide when the dialog ends. OnInitDialog opens, places and starts the video; WindowProc passes
 * mode notifications to OnNotifyMode, which ends the dialog on stop or not ready. They share
 * m_videoWindow, where null means that no video is open.
 */
#include "game/AviDlg.h"

#include "platform/media/VideoWnd.h"

namespace {
constexpr UINT VIDEO_ID = 100;
}

CAviDlg::CAviDlg(const char* file, CPoint* position, CWnd* parent)
    : CSkinDialog("avidlg", position, parent, FALSE, 1), m_file(file ? file : "")
{
}

CAviDlg::~CAviDlg()
{
    // Covers a dialog that ends without a stop notification; after one, the handle is already null
    // and this does nothing.
    CloseVideo();
}

BOOL CAviDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    CVideoWnd* video = CVideoWnd::Open(m_file, this, VIDEO_ID);
    if (!video) {
        // Nothing would ever end the dialog: it ends at once.
        EndDialog(RESULT_NOT_READY);
        return FALSE;
    }
    // Stored before Play, because OnNotifyMode drops notifications from any window but this one.
    m_videoWindow = video->m_hWnd;
    CRect client;
    GetClientRect(&client);
    const CSize size = video->GetVideoSize();
    const int x = (client.Width() - size.cx) / 2 + 3;
    const int y = (client.Height() - size.cy) / 2;
    video->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    video->ShowWindow(SW_SHOW);
    video->Play();
    return TRUE;
}

void CAviDlg::CloseVideo()
{
    if (m_videoWindow) {
        if (CWnd* video = CWnd::FromHandle(m_videoWindow))
            video->SendMessage(WM_CLOSE);
        m_videoWindow = nullptr;
    }
}

LRESULT CAviDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == MCIWNDM_NOTIFYMODE)
        return OnNotifyMode(reinterpret_cast<HWND>(wParam), lParam);
    return CSkinDialog::WindowProc(message, wParam, lParam);
}

LRESULT CAviDlg::OnNotifyMode(HWND window, LPARAM mode)
{
    if (!window || window != m_videoWindow)
        return 0;
    if (mode == MCI_MODE_STOP) {
        CloseVideo();
        EndDialog(RESULT_PLAYED);
    } else if (mode == MCI_MODE_NOT_READY) {
        EndDialog(RESULT_NOT_READY);
    }
    return 0;
}
