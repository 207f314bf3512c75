#pragma once

#include "platform/base/Rect.h"
#include "platform/res/Resources.h"

#include <array>
#include <string>
#include <vector>

namespace plat {
class ResourceModule;
}

// The "BOARD" text of a board skin module, read and checked. Positions are
// pixels of the picture they belong to, origin top-left, y downwards; the
// far edge is the top edge of the perspective board picture.
//
// Line by line (blank-separated items, CR LF line ends):
//   1  label board3d x1 y1 x2 y2 x3 y3 x4 y4 near far
//        corners of the playing area: far-left, far-right, near-left,
//        near-right; near, far the board's scale at its near and far edge
//   2  label board2d left top right bottom   the 64 squares of the flat board
//   3  label x1 y1 x2 y2 x3 y3 x4 y4         outline clipping reflections
//   4  label pic1 pic2 pic3 mask             flat highlight pictures
//   5  label pic1 pic2 pic3                  perspective highlight pictures
//   6-69  mask x y                           one cell each, bottom row first,
//                                            left to right, the top row last
// Each board picture also exists turned, under its name followed by "_".
class BoardSkinText {
public:
    struct Cell {
        std::string mask;
        int x = 0;
        int y = 0;
    };

    // Fills text and returns true when the whole grammar reads and the
    // geometry is one the board view can map: near > far > 0, the far edge
    // above the near edge, every edge of the playing area running left to
    // right, and a flat board of at least one pixel per square. Anything
    // after the last cell line is ignored. On false, error says why and
    // text is unspecified.
    static bool Read(plat::ResourceBytes bytes, BoardSkinText& text, std::string& error);

    // Checks the pictures the text names against each other and against the
    // geometry, from their headers, before anything is decoded: the four
    // board pictures one size, the 2D squares and the 3D corners inside it,
    // the 2D highlights the size of their mask, the 3D highlights the size
    // of the board and every cell's mask inside it. A picture the module
    // lacks is left to the picture loader, which reports it. On false, error
    // names the line.
    bool CheckPictures(const plat::ResourceModule& module, std::string& error) const;

    // Every picture the text names, the turned board pictures included, each
    // once, in text order.
    std::vector<std::string> PictureNames() const;

    static std::string Turned(const std::string& picture) { return picture + "_"; }

    std::string m_board3d;
    std::array<CPoint, 4> m_corners{}; // far-left, far-right, near-left, near-right
    double m_near = 1.0;
    double m_far = 1.0;
    std::string m_board2d;
    CRect m_rect2d;
    std::array<CPoint, 4> m_outline{};
    std::array<std::string, 3> m_highlight2d;
    std::string m_highlight2dMask;
    std::array<std::string, 3> m_highlight3d;
    std::array<Cell, 64> m_cells;
};
