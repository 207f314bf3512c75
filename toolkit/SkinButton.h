#pragma once

#include "platform/app/Button.h"
#include "platform/gfx/CBitmap.h"
#include "toolkit/JpegImage.h"

class CLayoutReader;

// The image button of the skinned windows, drawn wholly from pictures.
//
// An image button NAME shows the picture NAME when pressed, checked or fully
// lit by the hover glow, NAME_ at rest and, when made from a jbutd line,
// NAMED while marked. A bitmap button with id N shows the bitmaps N (pressed
// or checked) and N + 1 (resting). The button only draws: its owner decides
// what a click means from the kind word and the check state, which it reads
// and writes directly. The owner deletes its buttons.
class CSkinButton : public CButton {
public:
    CSkinButton();
    ~CSkinButton() override;

    // Each takes the rest of a layout line after its keyword; the position
    // is moved by origin (null: none). FALSE when a picture is missing: no
    // window, and the caller deletes the object.
    // jbut: [check|radio] [left|right|type] NAME id x y
    BOOL CreateJpegButton(const char* line, CWnd* parent, CPoint* origin);
    // jbutd: the same words; also loads NAMED and starts unmarked.
    BOOL CreateJpegButtonEx(const char* line, CWnd* parent, CPoint* origin);
    // but: [check|radio] NAME id x y, with the bitmaps id and id + 1.
    BOOL CreateBitmapButton(const char* line, CWnd* parent, CPoint* origin);

    void DrawItem(DRAWITEMSTRUCT* item) override;

    // A radio button is unchecked and redrawn at once; answers whether the
    // button is a radio button.
    BOOL ResetRadio();
    // Marked (and unchecked) / unmarked, redrawn at once.
    void SetMarked();
    void ClearMarked();
    // NAME laid over NAME_ with the glow level as opacity, on the window.
    void PaintGlow();

    BYTE GetGlowLevel() const { return m_glowLevel; }
    BOOL IsGlowTimerRunning() const { return m_glowTimer; }

    // Read and written by the owners.
    CString m_kind;             // "check", "radio", "left", "right", "type" or empty (push button)
    int m_checkState = -1;      // -1 push button, 0 unchecked, 1 checked
    int m_marked = -1;          // -1 no marked picture, 0 not marked, 1 marked
    BOOL m_glowEnabled = FALSE;
    int m_id = 0;
    CString m_name;

    static constexpr UINT_PTR GLOW_TIMER = 1000;
    static constexpr UINT GLOW_PERIOD_MS = 70;

protected:
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnTimer(UINT_PTR id) override;

private:
    // Reads an optional kind word; answers the word after it.
    CString ReadKindWord(CLayoutReader& in);
    BOOL CreateImageButton(const char* line, CWnd* parent, CPoint* origin, BOOL withMarked);
    void StartGlowFade();
    void RedrawNow();

    CBitmap m_bitmaps[2];       // bitmap button: [0] pressed, [1] resting
    CJpegImage m_pictures[3];   // [0] NAME, [1] NAME_, [2] NAMED
    BYTE m_glowLevel = 0;
    BOOL m_glowTimer = FALSE;
    BOOL m_bitmapMode = FALSE;
};
