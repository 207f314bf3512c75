#include "platform/media/VideoWnd.h"

#include "platform/gfx/CDC.h"

#include <utility>

namespace {

constexpr UINT TICK_MS = 10;
// How long the sound may go on after the last picture's time.
constexpr double SOUND_GRACE_SECONDS = 0.5;

} // namespace

CVideoWnd* CVideoWnd::Open(const char* file, CWnd* parent, UINT id)
{
    if (!file || !parent)
        return nullptr;
    std::unique_ptr<CVideoWnd> window(new CVideoWnd());
    if (!window->m_decoder.Open(file))
        return nullptr;
    const int w = window->m_decoder.Width();
    const int h = window->m_decoder.Height();
    if (!window->m_picture.CreateBitmap(w, h))
        return nullptr;
    if (!window->Create("", WS_CHILD, CRect(0, 0, w, h), parent, id))
        return nullptr;
    return window.release(); // deletes itself with its window
}

BOOL CVideoWnd::Play()
{
    if (!m_hWnd || m_playing)
        return FALSE;
    if (m_sound.Start())
        m_decoder.SetSoundSink(m_sound.Format(), [this](const std::int16_t* samples, std::size_t frames) {
            m_sound.Queue(samples, frames);
        });
    m_start = std::chrono::steady_clock::now();
    m_playing = TRUE;
    DecodeNext();
    Notify(MCI_MODE_PLAY);
    SetTimer(FRAME_TIMER, TICK_MS);
    OnTimer(FRAME_TIMER);
    return TRUE;
}

double CVideoWnd::Elapsed() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

void CVideoWnd::DecodeNext()
{
    m_haveNext = m_decoder.NextPicture(m_next) == plat::VideoDecoder::Result::Picture;
    if (!m_haveNext && !m_inputDone) {
        m_inputDone = true;
        // The sound still queued plays out (within a grace time: a device
        // that takes no sound must not hold the video open).
        m_endAt = Elapsed() + m_sound.QueuedSeconds();
    }
}

void CVideoWnd::ShowNext()
{
    if (plat::Surface* shown = m_picture.GetSurface())
        std::swap(*shown, m_next);
    ++m_shown;
    if (CDC* dc = GetDC()) {
        DrawPicture(dc);
        ReleaseDC(dc);
    }
}

void CVideoWnd::OnTimer(UINT_PTR id)
{
    if (id != FRAME_TIMER) {
        CWnd::OnTimer(id);
        return;
    }
    if (!m_playing)
        return;
    // Pictures go up at the frame rate counted from the start, so a late
    // tick catches up instead of slowing the video down.
    const double now = Elapsed();
    while (m_haveNext && m_shown * m_decoder.FrameDuration() <= now) {
        ShowNext();
        DecodeNext();
    }
    if (m_haveNext)
        return;
    if (m_shown == 0) {
        Finish(MCI_MODE_NOT_READY);
        return;
    }
    if (now < m_shown * m_decoder.FrameDuration())
        return; // the last picture's time is not over
    if (m_sound.QueuedSeconds() > 0 && now < m_endAt + SOUND_GRACE_SECONDS)
        return; // the sound is still playing out
    Finish(MCI_MODE_STOP);
}

void CVideoWnd::Finish(LPARAM mode)
{
    m_playing = FALSE;
    KillTimer(FRAME_TIMER);
    m_sound.Stop();
    Notify(mode);
}

void CVideoWnd::Notify(LPARAM mode)
{
    if (CWnd* parent = GetParent())
        parent->PostMessage(MCIWNDM_NOTIFYMODE, reinterpret_cast<WPARAM>(m_hWnd), mode);
}

void CVideoWnd::DrawPicture(CDC* dc)
{
    CDC memory;
    if (!dc || !memory.CreateCompatibleDC(dc))
        return;
    CBitmap* old = memory.SelectObject(&m_picture);
    const CSize size = GetVideoSize();
    dc->BitBlt(0, 0, size.cx, size.cy, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}

void CVideoWnd::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(&ps);
    DrawPicture(dc);
    EndPaint(&ps);
}

BOOL CVideoWnd::OnEraseBkgnd(CDC*)
{
    return TRUE; // the picture covers the whole window
}

void CVideoWnd::OnDestroy()
{
    m_playing = FALSE;
    KillTimer(FRAME_TIMER);
    m_sound.Stop();
    CWnd::OnDestroy();
}

void CVideoWnd::PostNcDestroy()
{
    delete this;
}
