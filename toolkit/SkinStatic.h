#pragma once

#include "platform/app/Static.h"
#include "platform/base/Color.h"
#include "toolkit/JpegImage.h"

// A one-line caption of a layout's "static" line: drawn centred at the top
// in its colour with a one-pixel black shadow below and to the right, over
// its own part of the parent's face picture. Its owner deletes it.
class CSkinStatic : public CStatic {
public:
    explicit CSkinStatic(CJpegImage* parentFace);
    ~CSkinStatic() override;

    // rect is in face coordinates; the window goes to rect moved by origin.
    // Starts with an empty caption.
    BOOL Create(const char* name, CWnd* parent, const CRect& rect, CPoint* origin, UINT id, COLORREF colour);
    using CStatic::Create;

    // Keeps the caption without redrawing; it shows at the next paint.
    void SetText(const char* text);
    const CString& GetText() const { return m_caption; }
    const CString& GetName() const { return m_name; }
    COLORREF GetColour() const { return m_colour; }

protected:
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnPaint() override;

private:
    CJpegImage* m_parentFace = nullptr;
    CRect m_rect;
    COLORREF m_colour = 0;
    CString m_caption;
    CString m_name;
};
