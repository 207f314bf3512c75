#pragma once

#include "platform/base/CString.h"
#include "platform/base/Color.h"
#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"
#include "platform/gfx/CBitmap.h"
#include "platform/gfx/CBrush.h"
#include "platform/gfx/CFont.h"
#include "platform/gfx/CRgn.h"
#include "platform/gfx/GdiTypes.h"
#include "platform/gfx/PixelView.h"
#include "platform/gfx/Surface.h"

#include <memory>
#include <string_view>

// A device context: draws into a surface through an origin and a clip.
//
// A window context is made by the window system over the shared framebuffer:
// origin is the window's client top-left on the surface, and the clip (in
// surface coordinates) is the window's visible area. A memory context starts
// with nothing to draw on (every call fails) until a bitmap is selected; its
// origin is (0, 0) and its clip the bitmap.
//
// All coordinates passed to drawing calls are the context's own (origin at
// (0, 0)). SelectClipRgn takes a region in the context's coordinates and
// narrows the base clip with it; SelectClipRgn(nullptr) returns to the base.
// Strings are Windows-1251 bytes.
class CDC {
public:
    CDC();
    CDC(plat::Surface& surface, CPoint origin, const CRgn& clip);
    CDC(plat::Surface& surface, CPoint origin, const CRect& clip);
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Rebinds a window context (the window system reuses one per paint).
    void Attach(plat::Surface& surface, CPoint origin, const CRgn& clip);

    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();
    // Non-null while the context has something to draw on.
    const void* GetSafeHdc() const { return m_surface ? this : nullptr; }
    bool IsMemoryDC() const { return m_memory; }

    // Selecting a bitmap into a memory context makes it the drawing surface;
    // the previous one is answered (null for none). Window contexts refuse
    // bitmaps. Selecting null deselects.
    CBitmap* SelectObject(CBitmap* bitmap);
    // The previous font is answered (CFont::SystemFont() at first); null
    // selects the system font.
    CFont* SelectObject(CFont* font);
    CBitmap* GetCurrentBitmap() const { return m_bitmap; }
    CFont* GetCurrentFont() const { return m_font; }

    // Clipping.
    int SelectClipRgn(const CRgn* region);
    int IntersectClipRect(const CRect& rect);
    int GetClipBox(CRect* rect) const;
    BOOL PtVisible(int x, int y) const;
    // The effective clip in surface coordinates.
    const CRgn& GetEffectiveClip() const { return m_clip; }
    CPoint GetOrigin() const { return m_origin; }
    plat::Surface* GetSurface() const { return m_surface; }

    // Pixels.
    COLORREF GetPixel(int x, int y) const;
    COLORREF SetPixel(int x, int y, COLORREF color);

    // Fills and frames.
    void FillSolidRect(const CRect& rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    int FillRect(const CRect* rect, const CBrush* brush);
    // The dotted focus frame, drawn by inverting every other pixel of the
    // rectangle's edge; drawing it twice restores the pixels.
    void DrawFocusRect(const CRect* rect);

    // Blits. rop is one of the raster operations of GdiTypes.h; the part of
    // the source rectangle that lies outside the source surface is skipped.
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop);
    int SetStretchBltMode(int mode);
    int GetStretchBltMode() const { return m_stretchMode; }
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, DWORD rop);

    // Source-over blending, stretched when the sizes differ. With
    // AC_SRC_ALPHA the source is premultiplied 32-bit with its own alpha:
    //   d = s * k + d * (1 - a * k),  k = SourceConstantAlpha / 255;
    // without it the constant alpha alone: d = s * k + d * (1 - k).
    // Fails, drawing nothing, when the source rectangle leaves the source.
    BOOL AlphaBlend(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, BLENDFUNCTION blend);
    BOOL AlphaBlend(int x, int y, int width, int height, const plat::PixelView& source, int xSrc,
                    int ySrc, int srcWidth, int srcHeight, BLENDFUNCTION blend);

    // A device-independent bitmap of 24 or 32 bits, uncompressed, bottom-up
    // (biHeight > 0) or top-down (< 0). ySrc counts from the bitmap's bottom
    // edge for both row orders: the source rows are, counted from the top,
    // [H - ySrc - srcHeight, H - ySrc). Answers the number of rows drawn
    // (0 on failure).
    int StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
                      const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
    int SetDIBitsToDevice(int x, int y, DWORD width, DWORD height, int xSrc, int ySrc, UINT startScan,
                          UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage);

    // Text.
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_bkColor; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_bkMode; }
    UINT SetTextAlign(UINT flags);
    UINT GetTextAlign() const { return m_textAlign; }
    BOOL TextOut(int x, int y, const CString& text);
    BOOL TextOut(int x, int y, const char* text, int count);
    // count -1: up to the terminating zero. Lines break at CR LF / LF unless
    // DT_SINGLELINE; DT_WORDBREAK also breaks at blanks to fit the width;
    // without DT_NOPREFIX "&&" shows one '&' and a lone '&' is dropped.
    // Answers the height of the text; DT_CALCRECT only measures, setting the
    // rectangle's right and bottom.
    int DrawText(const char* text, int count, CRect* rect, UINT format);
    int DrawText(const CString& text, CRect* rect, UINT format);
    CSize GetTextExtent(const char* text, int count) const;
    CSize GetTextExtent(const CString& text) const;
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const;

private:
    void RecomputeClip();
    template <class Op>
    void ForEachClipRect(const CRect& surfaceRect, Op&& op) const
    {
        if (m_surface && !surfaceRect.IsRectEmpty())
            m_clip.ForEachRect(surfaceRect, op);
    }
    // Draws one line with its cell's top-left at (x, y), context coordinates,
    // also clipped to limit (surface coordinates) when given.
    void DrawTextLine(int x, int y, std::string_view cp1251, const CRect* limit);
    const plat::FontFace* Face() const;

    plat::Surface* m_surface = nullptr;
    std::shared_ptr<plat::Surface> m_bitmapSurface; // keeps a selected bitmap's pixels alive
    CBitmap* m_bitmap = nullptr;
    CFont* m_font = nullptr;
    std::shared_ptr<plat::FontFace> m_face;
    bool m_memory = false;
    CPoint m_origin;
    CRgn m_baseClip;  // surface coordinates
    CRgn m_userClip;  // context coordinates
    bool m_hasUserClip = false;
    CRgn m_clip;      // effective, surface coordinates
    // The last selected region and the clip it gave, for the draw loops
    // that select one region, draw, deselect, many times a frame.
    std::uint64_t m_baseSerial = 0; // changes with the surface, origin or base clip
    std::uint64_t m_cacheSerial = ~0ull;
    CRgn m_cacheUser;
    CRgn m_cacheClip;
    int m_stretchMode = BLACKONWHITE;
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_bkColor = RGB(255, 255, 255);
    int m_bkMode = OPAQUE;
    UINT m_textAlign = TA_LEFT | TA_TOP;
};
