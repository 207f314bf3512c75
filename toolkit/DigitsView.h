#pragma once

#include "toolkit/DigitFont.h"
#include "toolkit/SkinView.h"

class CJpegImage;

// One line of text in a digit font over its part of the parent's face
// picture. Made with new; it deletes itself when its window is destroyed.
class CDigitsView : public CSkinView {
public:
    CDigitsView() = default;
    ~CDigitsView() override = default;

    // rect is the view's place on the face; the window goes at rect moved by
    // origin (the face's offset in parent), with control id 101.
    BOOL Create(CWnd* parent, CJpegImage* parentFace, const char* fontName, const CRect& rect,
                CPoint origin);
    using CSkinView::Create;
    // Shows text at once.
    void SetText(const CString& text);
    const CString& GetText() const { return m_text; }

    void OnDraw(CDC* dc) override;

private:
    CDigitFont m_font;
    CRect m_rect;
    CJpegImage* m_parentFace = nullptr;
    CPoint m_origin;
    CString m_text;
};
