#pragma once

#include "server/window/JpegImage.h"
#include "toolkit/SkinView.h"

namespace srv {

// A child window showing one of the server's pictures at its natural size.
// Made with new; it deletes itself when its window is destroyed. A click
// neither activates it nor reaches the views' activation.
class CImgView : public CSkinView {
public:
    CImgView() = default;
    // Loads the picture resource name ("#N" for a numbered one).
    explicit CImgView(const char* name);
    ~CImgView() override = default;

    // At position (parent client coordinates), the picture's size. An empty
    // picture gets no window: FALSE, and the creator deletes the object.
    BOOL CreateAt(CPoint* position, CWnd* parent, UINT id);
    // Another picture, shown at once in the window's old size.
    void SetImage(const char* name);
    const CJpegImage& GetImage() const { return m_image; }

    void OnDraw(CDC* dc) override;

protected:
    int OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message) override;

private:
    CJpegImage m_image;
};

} // namespace srv
