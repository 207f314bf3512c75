#pragma once

#include "game/PlainSkin.h"
#include "game/VolumeSkin.h"
#include "platform/base/CString.h"
#include "platform/base/Rect.h"
#include "toolkit/JpegImage.h"

#include <array>

class CDC;
class CRgn;

// All pictures of one piece kind (say White's knight) as the board view and
// the small views draw them: the flat picture with the black drop shadow of a
// dragged piece, and the perspective picture, its reflection on the board
// and its shadow, each also in eight copies scaled for the eight screen rows
// of the 3D board (row 0 the far row at the top, row 7 the near one).
//
// A 3D picture is placed by its anchor, the pixel that stands on the
// square's centre; the anchors scale with the pictures.
class CPieceSprite {
public:
    static constexpr int ROWS = 8;
    // Row number of the dragged piece: drawn from the unscaled picture.
    static constexpr int DRAGGED = -1;

    CPieceSprite();
    virtual ~CPieceSprite();

    // The flat pictures of one "PLAIN" piece line and the perspective ones of
    // one "VOLUME" line, decoded; both give the sprite the line's name.
    void LoadPlain(const PlainSkin::Piece& piece);
    void LoadVolume(const VolumeSkin::Piece& piece);
    // Rebuilds the 24 row copies: row i at scale far + (near - far) * (i + 0.5) / 8,
    // with the stretch mode (IPL_INTER_LINEAR or IPL_INTER_SUPER).
    void ScaleForRanks(double far, double near);
    void SetStretchMode(int mode) { m_stretchMode = mode; }
    int GetStretchMode() const { return m_stretchMode; }

    // The flat picture stretched into rect; a dragged piece first gets its
    // drop shadow 2 pixels to the lower right.
    void Draw2D(CDC* dc, const CRect& rect, BOOL dragged);
    // The perspective picture, its reflection and its shadow with their
    // anchors at (x, y) and scales sx, sy; nothing when the box misses clip.
    // Reflection and shadow are clipped to region (the board's outline).
    void Draw3D(CDC* dc, int x, int y, double sx, double sy, const CRect& clip, int row);
    void DrawReflection(CDC* dc, int x, int y, double sx, double sy, const CRect& clip, const CRgn* region,
                        int row);
    void DrawShadow(CDC* dc, int x, int y, double sx, double sy, const CRect& clip, const CRgn* region,
                    int row);
    // The area the 3D drawing at (x, y) with scales sx, sy covers.
    void GetBounds(CRect& rect, int x, int y, double sx, double sy, BOOL withReflection, BOOL withShadow) const;

    const CString& GetName() const { return m_name; }
    const CJpegImage& Get2D() const { return m_2d; }
    const CJpegImage& Get3D() const { return m_3d; }
    const CJpegImage& GetScaled3D(int row) const { return m_scaled3d[static_cast<std::size_t>(row)]; }

private:
    // The box of picture with anchor at (x, y) and scales sx, sy.
    static CRect Box(const CJpegImage& picture, CPoint anchor, int x, int y, double sx, double sy);
    void DrawPart(CDC* dc, CJpegImage& picture, std::array<CJpegImage, ROWS>& scaled, CPoint anchor,
                  int x, int y, double sx, double sy, const CRect& clip, const CRgn* region, int row);

    CJpegImage m_reflection;
    CJpegImage m_2d;
    CJpegImage m_3d;
    CJpegImage m_shadow;
    CJpegImage m_2dMask;
    CPoint m_anchor;
    CPoint m_reflectionAnchor;
    CPoint m_shadowAnchor;
    std::array<CJpegImage, ROWS> m_scaled3d;
    std::array<CJpegImage, ROWS> m_scaledShadows;
    std::array<CJpegImage, ROWS> m_scaledReflections;
    std::array<double, ROWS> m_rowScales{};
    int m_stretchMode = IPL_INTER_LINEAR;
    CString m_name;
    // The flat picture at the last size other than its own that it was drawn
    // at (the move list's and the captured pieces' small boxes), averaged
    // down once instead of sampled at every drawing.
    CJpegImage m_small2d;
};
