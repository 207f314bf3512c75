#pragma once

#include "platform/gfx/CBitmap.h"
#include "platform/media/VideoDecoder.h"
#include "platform/media/VideoSound.h"
#include "platform/ui/Wnd.h"

#include <chrono>
#include <memory>

// A video window's reports to its parent, posted as MCIWNDM_NOTIFYMODE with
// the window's handle in wParam and its new mode in lParam.
constexpr UINT MCIWNDM_NOTIFYMODE = WM_USER + 200;
constexpr LPARAM MCI_MODE_NOT_READY = 524; // the video cannot be played (on)
constexpr LPARAM MCI_MODE_STOP = 525;      // played to its end
constexpr LPARAM MCI_MODE_PLAY = 526;      // playing

// A child window that plays one video file: its pictures at the video's
// frame rate, its sound mixed into the program's sound device. The window
// has the video's size. It reports playing, and then either stopped (the
// video has played to its end) or not ready (nothing of it could be shown),
// to its parent. Made with new; it deletes itself when its window is
// destroyed (WM_CLOSE destroys it).
class CVideoWnd : public CWnd {
public:
    // Opens file and makes the window, hidden, at (0, 0) in parent. Null
    // when the file is not a video that can be played.
    static CVideoWnd* Open(const char* file, CWnd* parent, UINT id);

    BOOL Play();
    BOOL IsPlaying() const { return m_playing; }
    CSize GetVideoSize() const { return CSize(m_decoder.Width(), m_decoder.Height()); }
    // Pictures shown so far.
    int GetPicturesShown() const { return m_shown; }

    static constexpr UINT_PTR FRAME_TIMER = 1;

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;
    void PostNcDestroy() override;

private:
    CVideoWnd() = default;
    double Elapsed() const;
    // Decodes the picture after the one on show into m_next.
    void DecodeNext();
    void ShowNext();
    void DrawPicture(CDC* dc);
    void Finish(LPARAM mode);
    void Notify(LPARAM mode);

    plat::VideoDecoder m_decoder;
    plat::VideoSound m_sound;
    CBitmap m_picture;             // on show
    plat::Surface m_next;          // decoded, waiting for its time
    bool m_haveNext = false;
    int m_shown = 0;
    BOOL m_playing = FALSE;
    bool m_inputDone = false;
    double m_endAt = 0;            // when the sound queued at the end of the input is over
    std::chrono::steady_clock::time_point m_start;
};
