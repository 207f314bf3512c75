/*
 * Checks how regions are built, combined, moved, compared and walked. Expected shapes are given as
 * rows of characters, as single probe points or as a second region made by another route and
 * compared with EqualRgn. Right and bottom edges lie outside a region, and the expected pictures
 * and areas depend on that.
 */
#include "platform/gfx/CRgn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The region as rows of '#' and '.', over the box (0,0)-(w,h).
std::vector<std::string> Picture(const CRgn& rgn, int w, int h)
{
    std::vector<std::string> rows;
    for (int y = 0; y < h; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x)
            row += rgn.PtInRegion(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

CRgn Rect(int l, int t, int r, int b)
{
    CRgn rgn;
    rgn.CreateRectRgn(l, t, r, b);
    return rgn;
}

} // namespace

TEST(Region, RectangleExcludesRightAndBottomEdges)
{
    CRgn r = Rect(2, 1, 5, 3);
    EXPECT_TRUE(r.PtInRegion(2, 1));
    EXPECT_TRUE(r.PtInRegion(4, 2));
    EXPECT_FALSE(r.PtInRegion(5, 2));
    EXPECT_FALSE(r.PtInRegion(4, 3));
    CRect box;
    EXPECT_EQ(r.GetRgnBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(2, 1, 5, 3));
    // A region created without any width exists and is empty, whereas one that was never created
    // reports an error; the two must stay distinct.
    EXPECT_EQ(Rect(3, 3, 3, 9).Kind(), NULLREGION);
    EXPECT_EQ(CRgn().Kind(), RGN_ERROR);
}

TEST(Region, CombineModes)
{
    const CRgn a = Rect(0, 0, 4, 4);
    const CRgn b = Rect(2, 2, 6, 6);
    struct Case {
        int mode;
        std::vector<std::string> expected;
    };
    // The squares share (2,2)-(4,4). RGN_XOR leaves that part out, RGN_DIFF takes it away from a,
    // and RGN_COPY takes a alone and ignores b.
    const Case cases[] = {
        {RGN_AND, {"......", "......", "..##..", "..##..", "......", "......"}},
        {RGN_OR, {"####..", "####..", "######", "######", "..####", "..####"}},
        {RGN_XOR, {"####..", "####..", "##..##", "##..##", "..####", "..####"}},
        {RGN_DIFF, {"####..", "####..", "##....", "##....", "......", "......"}},
        {RGN_COPY, {"####..", "####..", "####..", "####..", "......", "......"}},
    };
    for (const Case& c : cases) {
        CRgn r;
        // CombineRgn, as in Win32, writes into a region that already exists, so an empty one is
        // created first.
        r.CreateRectRgn(0, 0, 0, 0);
        r.CombineRgn(&a, &b, c.mode);
        EXPECT_EQ(Picture(r, 6, 6), c.expected) << "mode " << c.mode;
    }
}

TEST(Region, CombineIntoAnOperandAndBackToEqual)
{
    CRgn r = Rect(0, 0, 4, 4);
    const CRgn b = Rect(2, 2, 6, 6);
    // The target is also an operand, so its old shape has to be read in full before the result
    // replaces it.
    r.CombineRgn(&r, &b, RGN_OR);
    r.CombineRgn(&r, &b, RGN_DIFF);
    CRgn expected = Rect(0, 0, 4, 4);
    CRgn hole = Rect(2, 2, 4, 4);
    expected.CombineRgn(&expected, &hole, RGN_DIFF);
    // Both regions are the first square without its lower right corner, reached by different
    // steps, so equality must depend on the pixels covered and not on how they came about.
    EXPECT_TRUE(r.EqualRgn(&expected));
    EXPECT_EQ(r.Kind(), COMPLEXREGION);
}

TEST(Region, PolygonFillRules)
{
    // A square polygon covers exactly the pixels of the same rectangle.
    const CPoint square[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
    CRgn s;
    ASSERT_TRUE(s.CreatePolygonRgn(square, 4, ALTERNATE));
    EXPECT_TRUE(s.EqualRgn(&static_cast<const CRgn&>(Rect(1, 1, 5, 4))));

    // A pentagram: the centre is a hole under ALTERNATE and filled under WINDING.
    const CPoint star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    CRgn alt;
    CRgn wind;
    ASSERT_TRUE(alt.CreatePolygonRgn(star, 5, ALTERNATE));
    ASSERT_TRUE(wind.CreatePolygonRgn(star, 5, WINDING));
    // The star's edges wind twice around the centre. An even count is outside under ALTERNATE, and
    // any count other than zero is inside under WINDING.
    EXPECT_FALSE(alt.PtInRegion(10, 10));
    EXPECT_TRUE(wind.PtInRegion(10, 10));
    EXPECT_TRUE(alt.PtInRegion(10, 3));  // a point of the star
    EXPECT_TRUE(wind.PtInRegion(10, 3));
    EXPECT_FALSE(wind.PtInRegion(1, 18)); // outside the star

    // The five-point outline of a board (first point repeated), as skins give it.
    const CPoint board[] = {{100, 10}, {300, 10}, {390, 200}, {10, 200}, {100, 10}};
    CRgn outline;
    ASSERT_TRUE(outline.CreatePolygonRgn(board, 5, ALTERNATE));
    EXPECT_TRUE(outline.PtInRegion(200, 100));
    // At y = 20 the slanted left side is near x = 95, so this point is within the bounding box but
    // outside the shape.
    EXPECT_FALSE(outline.PtInRegion(20, 20));
    CRect box;
    outline.GetRgnBox(&box);
    EXPECT_EQ(box.top, 10);
    EXPECT_EQ(box.bottom, 200);

    CRgn bad;
    // One point encloses no area, and 7 is neither of the two fill modes; both must be refused.
    EXPECT_FALSE(bad.CreatePolygonRgn(square, 1, ALTERNATE));
    EXPECT_FALSE(bad.CreatePolygonRgn(square, 4, 7));
}

TEST(Region, OffsetMovesAndBack)
{
    const CPoint tri[] = {{0, 0}, {8, 0}, {0, 8}};
    CRgn r;
    r.CreatePolygonRgn(tri, 3, WINDING);
    CRgn original;
    original.CopyRgn(&r);
    r.OffsetRgn(-30, 12);
    // The point (1, 1) of the triangle moves to (-29, 13), so negative coordinates have to work as
    // well.
    EXPECT_TRUE(r.PtInRegion(-29, 13));
    EXPECT_FALSE(r.PtInRegion(1, 1));
    r.OffsetRgn(CPoint(30, -12));
    EXPECT_TRUE(r.EqualRgn(&original));
}

TEST(Region, ForEachRectClipsToTheGivenArea)
{
    CRgn r = Rect(0, 0, 10, 10);
    CRgn hole = Rect(3, 3, 6, 6);
    r.CombineRgn(&r, &hole, RGN_DIFF);
    int area = 0;
    r.ForEachRect(CRect(2, 2, 8, 8), [&](const CRect& c) {
        EXPECT_GE(c.left, 2);
        EXPECT_LE(c.right, 8);
        area += c.Width() * c.Height();
    });
    // The 6x6 clip area holds the whole 3x3 hole, leaving 27 pixels. The sum is right only if the
    // rectangles handed out do not overlap.
    EXPECT_EQ(area, 36 - 9);
}

TEST(Region, PolygonWithWildCoordinatesStaysBounded)
{
    // Points as a damaged skin might give them.
    const CPoint wild[] = {{-2000000000, -2000000000}, {2000000000, -2000000000}, {2000000000, 2000000000},
                           {-2000000000, 2000000000}};
    CRgn r;
    // The sides are 4,000,000,000 long, more than a signed 32-bit integer can hold, so a plain int
    // difference would overflow. Only points near the origin are checked; where the shape is
    // bounded is not fixed here.
    ASSERT_TRUE(r.CreatePolygonRgn(wild, 4, WINDING));
    EXPECT_TRUE(r.PtInRegion(0, 0));
    EXPECT_TRUE(r.PtInRegion(1000, 1000));
}
