#pragma once

#include "toolkit/SkinDialog.h"

// Plays one video file in the skinned dialog "avidlg", centred in the
// dialog, and ends when the video does: with 1 when it has played to its
// end, with 2 when it cannot be played (at once when the file cannot be
// opened as a video).
class CAviDlg : public CSkinDialog {
public:
    CAviDlg(const char* file, CPoint* position, CWnd* parent);
    ~CAviDlg() override;

    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Closes the video window, when there is one.
    void CloseVideo();

    static constexpr int RESULT_PLAYED = 1;
    static constexpr int RESULT_NOT_READY = 2;

protected:
    LRESULT OnNotifyMode(HWND window, LPARAM mode);

private:
    CString m_file;
    HWND m_videoWindow = nullptr;
};
