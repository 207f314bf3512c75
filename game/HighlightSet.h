#pragma once

#include "platform/base/Rect.h"
#include "toolkit/JpegImage.h"

#include <array>

class CDC;

// The three highlight pictures of one board cell (or of the square-sized 2D
// cell, moved to each square before drawing): picture 1 marks an illegal drop
// square, 2 a legal one, the computer's move and at half strength a legal
// destination or a hint, 3 the picked-up piece's square. Each is the part of
// a colour picture under the cell's grey mask, with the mask as alpha. The
// cell's rectangle is its position with the mask's size, in board-picture
// coordinates.
class CHighlightSet {
public:
    static constexpr int PICTURES = 3;

    CHighlightSet();
    virtual ~CHighlightSet();

    // Picture n := the mask-sized part of colour n at (x, y) with mask as its
    // alpha; the cell stands at (x, y).
    void Prepare(CJpegImage* colour1, CJpegImage* colour2, CJpegImage* colour3, CJpegImage* mask, int x, int y);
    // rect := the cell's rectangle; with dc, picture (1 to 3) is blended at
    // alpha into rect moved by minus the origin.
    void Draw(CDC* dc, int originX, int originY, CRect& rect, int picture, int alpha);
    void SetPos(int x, int y);
    void GetRect(CRect& rect) const;

    const CJpegImage& GetPicture(int picture) const { return m_pictures[static_cast<std::size_t>(picture - 1)]; }

private:
    std::array<CJpegImage, PICTURES> m_pictures;
    int m_x = 0;
    int m_y = 0;
    CSize m_size;
};
