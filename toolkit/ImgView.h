#pragma once

#include "toolkit/JpegImage.h"
#include "toolkit/SkinView.h"

// A child window showing one picture at its natural size. Made with new; it
// deletes itself when its window is destroyed, and the picture goes with it.
// A click neither activates it nor reaches the views' activation.
class CImgView : public CSkinView {
public:
    CImgView();
    // Loads the picture resource name ("#N" for a numbered one).
    explicit CImgView(const char* name);
    ~CImgView() override;

    // Creates the view at position (parent client coordinates) with the
    // picture's size. An empty picture (missing resource) gets no window:
    // FALSE, and the object stays with its creator to delete.
    BOOL CreateAt(CPoint* position, CWnd* parent, UINT id);
    // Shows another picture at once; the window keeps its size, so a larger
    // picture is cut at its edges and a smaller one leaves the rest unpainted.
    void SetImage(const char* name);
    // The picture becomes an exact copy of source; no redraw.
    BOOL CopyImage(const CJpegImage& source);
    const CJpegImage& GetImage() const { return m_image; }

    // Draws the whole picture at (0, 0).
    void OnDraw(CDC* dc) override;

protected:
    int OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message) override;

    CJpegImage m_image;
};
