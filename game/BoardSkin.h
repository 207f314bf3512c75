#pragma once

#include "game/BoardSkinText.h"
#include "toolkit/JpegImage.h"

#include <array>

namespace plat {
class ResourceModule;
}

// What the board view takes from a board skin module: its checked text and
// every picture the text names, decoded, so the module can be freed at once.
// A picture the module lacks is reported by the picture loader with its name
// and stays empty; the rest of the skin loads.
class BoardSkin {
public:
    void Load(const BoardSkinText& text, const plat::ResourceModule& module);

    BoardSkinText m_text;
    CJpegImage m_board3d;
    CJpegImage m_board3dTurned;
    CJpegImage m_board2d;
    CJpegImage m_board2dTurned;
    // Flat highlights: colour pictures and the grey mask that becomes their
    // alpha channel; perspective highlights: whole-board colour pictures and
    // one grey mask per cell, placed at the cell's position in the text.
    std::array<CJpegImage, 3> m_highlight2d;
    CJpegImage m_highlight2dMask;
    std::array<CJpegImage, 3> m_highlight3d;
    std::array<CJpegImage, 64> m_cellMasks;
};
