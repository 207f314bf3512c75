/*
 * Reads a board skin's text into fields and tests it in two stages. Read parses the lines in order
 * and then checks the geometry from the numbers alone; CheckPictures, meant for a text that Read
 * accepted, compares those numbers with the picture sizes found in the module. Both stop at the
 * first problem, put its line number in error, and clear error on success. PictureNames lists what
 * has to be loaded.
 */
#include "game/BoardSkinText.h"

#include "game/SkinFolder.h"
#include "game/SkinTextStream.h"

#include <optional>
#include <utility>

namespace {

// Takes x before y for each point and stops at the first number that fails, leaving the earlier
// points already overwritten.
bool ReadPoints(SkinTextStream& in, std::array<CPoint, 4>& points)
{
    for (CPoint& p : points)
        if (!in.Int(p.x) || !in.Int(p.y))
            return false;
    return true;
}

} // namespace

bool BoardSkinText::Read(plat::ResourceBytes bytes, BoardSkinText& text, std::string& error)
{
    SkinTextStream in(bytes);
    std::string label;

    // The && chain stops at the first item that fails, and the stream's Ok then tells whether the
    // whole line was read. The label only has to be present; its text is not compared with
    // anything.
    in.Word(label) && in.Word(text.m_board3d) && ReadPoints(in, text.m_corners) && in.Real(text.m_near) &&
        in.Real(text.m_far) && in.SkipLineEnd();
    if (!in.Ok()) {
        error = "BOARD line 1: the 3D board cannot be read";
        return false;
    }
    in.Word(label) && in.Word(text.m_board2d) && in.Int(text.m_rect2d.left) && in.Int(text.m_rect2d.top) &&
        in.Int(text.m_rect2d.right) && in.Int(text.m_rect2d.bottom) && in.SkipLineEnd();
    if (!in.Ok()) {
        error = "BOARD line 2: the 2D board cannot be read";
        return false;
    }
    in.Word(label) && ReadPoints(in, text.m_outline) && in.SkipLineEnd();
    if (!in.Ok()) {
        error = "BOARD line 3: the outline cannot be read";
        return false;
    }
    in.Word(label) && in.Word(text.m_highlight2d[0]) && in.Word(text.m_highlight2d[1]) &&
        in.Word(text.m_highlight2d[2]) && in.Word(text.m_highlight2dMask) && in.SkipLineEnd();
    if (!in.Ok()) {
        error = "BOARD line 4: the 2D highlights cannot be read";
        return false;
    }
    in.Word(label) && in.Word(text.m_highlight3d[0]) && in.Word(text.m_highlight3d[1]) &&
        in.Word(text.m_highlight3d[2]) && in.SkipLineEnd();
    if (!in.Ok()) {
        error = "BOARD line 5: the 3D highlights cannot be read";
        return false;
    }
    for (std::size_t i = 0; i < text.m_cells.size(); ++i) {
        Cell& cell = text.m_cells[i];
        if (!in.Word(cell.mask) || !in.Int(cell.x) || !in.Int(cell.y)) {
            error = "BOARD line " + std::to_string(i + 6) + ": a cell cannot be read";
            return false;
        }
    }

    // The depth mapping divides by near - far and by the playing area's
    // height and widths; a reversed pair picks the wrong root.
    const CPoint& farLeft = text.m_corners[0];
    const CPoint& farRight = text.m_corners[1];
    const CPoint& nearLeft = text.m_corners[2];
    const CPoint& nearRight = text.m_corners[3];
    // Negating the whole condition also refuses a scale that is not a number, since every
    // comparison with NaN is false.
    if (!(text.m_far > 0.0 && text.m_near > text.m_far)) {
        error = "BOARD line 1: the scales must satisfy near > far > 0";
        return false;
    }
    // y grows downwards, so the near edge must have the larger y. Equal values are refused too,
    // because they would give a zero divisor.
    if (nearLeft.y <= farLeft.y || farRight.x <= farLeft.x || nearRight.x <= nearLeft.x) {
        error = "BOARD line 1: the corners enclose no playing area";
        return false;
    }
    // Eight pixels give each of the eight files and rows at least one. A rectangle with its sides
    // swapped has a negative width or height and fails here as well.
    if (text.m_rect2d.Width() < 8 || text.m_rect2d.Height() < 8) {
        error = "BOARD line 2: the 2D board is smaller than 8 x 8 pixels";
        return false;
    }
    error.clear();
    return true;
}

bool BoardSkinText::CheckPictures(const plat::ResourceModule& module, std::string& error) const
{
    // Returns false every time, so a check can set the message and leave in one statement.
    auto fail = [&error](int line, const std::string& why) {
        error = "BOARD line " + std::to_string(line) + ": " + why;
        return false;
    };
    auto size = [&module](const std::string& name) { return SkinFolder::PictureSize(module, name); };

    // The view draws the same window-sized part of whichever board picture
    // it shows.
    std::optional<CSize> board;
    const std::pair<std::string, int> boards[] = {
        {m_board3d, 1}, {Turned(m_board3d), 1}, {m_board2d, 2}, {Turned(m_board2d), 2}};
    for (const auto& [name, line] : boards)
        if (const auto s = size(name)) {
            if (!board)
                board = s;
            else if (*s != *board)
                return fail(line, "the board picture " + name + " differs in size from the other board pictures");
        }
    // Right and bottom limits are inclusive: on a picture 800 wide, a corner at x = 800 passes and
    // one at 801 fails.
    if (board) {
        const CRect picture(0, 0, board->cx, board->cy);
        for (const CPoint& corner : m_corners)
            if (corner.x < 0 || corner.y < 0 || corner.x > picture.right || corner.y > picture.bottom)
                return fail(1, "a corner of the playing area lies outside the board picture");
        if (m_rect2d.left < 0 || m_rect2d.top < 0 || m_rect2d.right > picture.right ||
            m_rect2d.bottom > picture.bottom)
            return fail(2, "the 2D squares reach outside the board picture");
    }
    // Without a mask there is no size to compare with, so the highlights pass unchecked.
    if (const auto mask = size(m_highlight2dMask))
        for (const std::string& name : m_highlight2d)
            if (const auto s = size(name); s && *s != *mask)
                return fail(4, "the highlight " + name + " differs in size from its mask");
    // Starts from the board's size; when no board picture was found, the first 3D highlight
    // present takes its place, and the cells below are measured against that.
    std::optional<CSize> highlights = board;
    for (const std::string& name : m_highlight3d)
        if (const auto s = size(name)) {
            if (!highlights)
                highlights = s;
            else if (*s != *highlights)
                return fail(5, "the highlight " + name + " differs in size from the board picture");
        }
    if (highlights)
        for (std::size_t i = 0; i < m_cells.size(); ++i) {
            const Cell& cell = m_cells[i];
            const auto s = size(cell.mask);
            // The whole mask must fit, not just its origin: on an 800 wide picture, a mask 100
            // wide fits at x = 700 but not at 701.
            if (s && (cell.x < 0 || cell.y < 0 || cell.x + s->cx > highlights->cx || cell.y + s->cy > highlights->cy))
                return fail(static_cast<int>(i) + 6, "the cell " + cell.mask + " reaches outside the board picture");
        }
    error.clear();
    return true;
}

std::vector<std::string> BoardSkinText::PictureNames() const
{
    std::vector<std::string> names;
    // The calls below follow the order of the text's lines, with each turned board picture right
    // after its plain one.
    auto add = [&names](const std::string& name) { SkinTextStream::AddName(names, name); };
    add(m_board3d);
    add(Turned(m_board3d));
    add(m_board2d);
    add(Turned(m_board2d));
    for (const std::string& p : m_highlight2d)
        add(p);
    add(m_highlight2dMask);
    for (const std::string& p : m_highlight3d)
        add(p);
    for (const Cell& cell : m_cells)
        add(cell.mask);
    return names;
}
