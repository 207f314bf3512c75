#pragma once

#include "toolkit/JpegImage.h"
#include "toolkit/SkinView.h"

#include <memory>
#include <string_view>
#include <vector>

// A small animation: a hidden child window that, once started, shows a list
// of pictures one after the other every 200 ms, and hides when stopped. Its
// TXT resource holds a word (not examined), the position x y on the face,
// then one picture name per line in the order of showing. Made with new; it
// deletes itself when its window is destroyed.
class CBlinkView : public CSkinView {
public:
    static constexpr UINT_PTR TIMER_ID = 1000;
    static constexpr UINT PERIOD_MS = 200;
    static constexpr UINT CONTROL_ID = 105;

    CBlinkView() = default;
    ~CBlinkView() override = default;

    // Reads the frame list txtName, loads its pictures and creates the hidden
    // window at the list's position moved by origin, with the first frame's
    // size. A missing list is reported in the system message box; a list
    // without frames gives an empty window that never shows anything.
    BOOL Create(const char* txtName, CPoint* origin, CWnd* parent);
    using CSkinView::Create;
    // Runs the animation from the frame that is current; a second Start only
    // restarts the period.
    void Start();
    void Stop();

    int GetFrameCount() const { return static_cast<int>(m_frames.size()); }
    int GetCurrentFrame() const { return m_current; }

    void OnDraw(CDC* dc) override;

protected:
    void OnTimer(UINT_PTR id) override;

private:
    std::vector<std::unique_ptr<CJpegImage>> m_frames;
    int m_current = 0;
};
