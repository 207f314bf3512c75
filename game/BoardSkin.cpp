/*
 * Copies the text, then decodes from the module each picture it names, the turned boards under
 * their derived names. No geometry is checked here, so the text should come from a successful
 * BoardSkinText::Read.
 */
#include "game/BoardSkin.h"

void BoardSkin::Load(const BoardSkinText& text, const plat::ResourceModule& module)
{
    m_text = text;
    m_board3d.LoadFromResource(text.m_board3d.c_str(), &module);
    m_board3dTurned.LoadFromResource(BoardSkinText::Turned(text.m_board3d).c_str(), &module);
    m_board2d.LoadFromResource(text.m_board2d.c_str(), &module);
    m_board2dTurned.LoadFromResource(BoardSkinText::Turned(text.m_board2d).c_str(), &module);
    for (std::size_t i = 0; i < m_highlight2d.size(); ++i) {
        m_highlight2d[i].LoadFromResource(text.m_highlight2d[i].c_str(), &module);
        m_highlight3d[i].LoadFromResource(text.m_highlight3d[i].c_str(), &module);
    }
    m_highlight2dMask.LoadFromResource(text.m_highlight2dMask.c_str(), &module);
    // Mask i belongs to m_cells[i], whose x and y place it, so both arrays must keep the same
    // order.
    for (std::size_t i = 0; i < m_cellMasks.size(); ++i)
        m_cellMasks[i].LoadFromResource(text.m_cells[i].mask.c_str(), &module);
}
