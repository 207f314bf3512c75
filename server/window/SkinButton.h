#pragma once

#include "platform/app/Button.h"
#include "platform/gfx/CBitmap.h"
#include "server/window/JpegImage.h"

class CLayoutReader;

namespace srv {

// The server's image button, drawn wholly from pictures and without a hover
// glow. An image button NAME shows NAME at rest and NAME_ when pressed or
// checked; a bitmap button with id N shows the bitmaps N (pressed or
// checked) and N + 1 (resting). The button only draws: its dialog decides
// what a click means from the kind word and the check state. The owner
// deletes its buttons.
class CSkinButton : public CButton {
public:
    CSkinButton() = default;
    ~CSkinButton() override = default;

    // Each takes the rest of a layout line after its keyword; the position
    // is moved by origin (null: none). FALSE when a picture is missing: no
    // window, and the caller deletes the object.
    // jbut: [check|radio|left|right|type] NAME id x y; any of those words
    // makes a two-state button.
    BOOL CreateJpegButton(const char* line, CWnd* parent, CPoint* origin);
    // but: [check|radio] NAME id x y, with the bitmaps id and id + 1.
    BOOL CreateBitmapButton(const char* line, CWnd* parent, CPoint* origin);

    void DrawItem(DRAWITEMSTRUCT* item) override;
    // A radio button's check state becomes 0, without a redraw; answers
    // whether the button is a radio button.
    BOOL ResetRadio();

    // Read and written by the owners.
    CString m_kind;        // "check", "radio", "left", "right", "type" or empty (push button)
    int m_checkState = -1; // -1 push button, 0 unchecked, 1 checked
    int m_id = 0;
    CString m_name;

protected:
    BOOL OnEraseBkgnd(CDC* dc) override;
    // Nothing follows the pointer: there is no glow.
    void OnMouseMove(UINT flags, CPoint point) override;

private:
    CBitmap m_bitmaps[2];     // bitmap button: [0] pressed, [1] resting
    CJpegImage m_pictures[2]; // [0] NAME_ (pressed), [1] NAME (resting)
    BOOL m_bitmapMode = FALSE;
};

} // namespace srv
