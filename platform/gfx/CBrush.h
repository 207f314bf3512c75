/*
 * Pairs a colour with a flag saying whether the brush exists; the object's own address serves as
 * its handle, which lets CDC::FillRect refuse a brush that was not created or has been deleted.
 */
#pragma once

#include "platform/base/Color.h"
#include "platform/base/WinTypes.h"

// A solid brush: only its colour matters to the drawing layer.
class CBrush {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color)
    {
        m_color = color;
        m_created = true;
        return TRUE;
    }
    BOOL DeleteObject()
    {
        const bool was = m_created;
        // The colour stays readable after deletion; the handle turns null.
        m_created = false;
        return was ? TRUE : FALSE;
    }
    const void* GetSafeHandle() const { return m_created ? this : nullptr; }
    COLORREF GetColor() const { return m_color; }

private:
    COLORREF m_color = 0;
    bool m_created = false;
};
