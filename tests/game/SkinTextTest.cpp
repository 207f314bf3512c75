// Reading the three skin texts: the default module's texts, layouts that
// must read the same, texts that must be refused, and damaged texts and
// modules that must never crash the readers.

#include "game/BoardSkinText.h"
#include "game/PlainSkinText.h"
#include "game/SkinFolder.h"
#include "game/SkinTextStream.h"
#include "game/VolumeSkinText.h"
#include "tests/game/SkinFixture.h"
#include "toolkit/JpegImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using skintest::Bytes;
using skintest::DefaultText;

// Everything a board text holds, as one comparable text.
std::string Describe(const BoardSkinText& t)
{
    // A field left out here would make the layout comparison blind to it, so a new member of
    // BoardSkinText has to be added. The separators keep neighbouring values apart: without them
    // 1,23 and 12,3 would look alike.
    std::ostringstream out;
    out << t.m_board3d << ' ' << t.m_near << ' ' << t.m_far << ' ' << t.m_board2d << ' ' << t.m_rect2d.left << ','
        << t.m_rect2d.top << ',' << t.m_rect2d.right << ',' << t.m_rect2d.bottom;
    for (const CPoint& p : t.m_corners)
        out << ' ' << p.x << ',' << p.y;
    for (const CPoint& p : t.m_outline)
        out << ' ' << p.x << ',' << p.y;
    for (const std::string& p : t.m_highlight2d)
        out << ' ' << p;
    out << ' ' << t.m_highlight2dMask;
    for (const std::string& p : t.m_highlight3d)
        out << ' ' << p;
    for (const BoardSkinText::Cell& c : t.m_cells)
        out << ' ' << c.mask << ':' << c.x << ',' << c.y;
    return out.str();
}

// Splits at CR LF only; a CR or LF on its own stays in the line. A closing line end adds no empty
// line, and a last line without one is kept: "a\r\nb" and "a\r\nb\r\n" both give two lines.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// Each line gets a line end, the last included, so splitting and joining a text that lacks the
// final CR LF adds it.
std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    // The search goes on behind the inserted text. Replacing one blank by two would otherwise find
    // its own result again and never finish. The text to look for must not be empty.
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

// The text with line number `line` (from 1) replaced.
std::string WithLine(const std::string& text, int line, const std::string& replacement)
{
    // The replacement may itself contain line ends and so add lines. A number past the end throws
    // from at() instead of quietly leaving the text as it was.
    auto lines = SplitLines(text);
    lines.at(static_cast<std::size_t>(line - 1)) = replacement;
    return JoinLines(lines);
}

// The count must not exceed the lines there are, since resize would then append empty ones.
std::string FirstLines(const std::string& text, int count)
{
    auto lines = SplitLines(text);
    lines.resize(static_cast<std::size_t>(count));
    return JoinLines(lines);
}

class SkinText : public ::testing::Test {
protected:
    // DefaultText gives an empty string when there is no module, so without this skip the tests
    // would fail on empty texts.
    void SetUp() override { SKIP_WITHOUT_DEFAULT_SKIN(); }
};

// The corners run far left, far right, near left, near right, with y growing downwards: corner 0
// at (86, 102) lies on the far edge and corner 3 at (484, 422) on the near one.
TEST_F(SkinText, DefaultBoardReadsItsGeometry)
{
    BoardSkinText t;
    std::string error;
    ASSERT_TRUE(BoardSkinText::Read(Bytes(DefaultText("BOARD")), t, error)) << error;
    EXPECT_EQ(t.m_board3d, "BOARD3D");
    EXPECT_EQ(t.m_corners[0].x, 86);
    EXPECT_EQ(t.m_corners[0].y, 102);
    EXPECT_EQ(t.m_corners[3].x, 484);
    EXPECT_EQ(t.m_corners[3].y, 422);
    EXPECT_DOUBLE_EQ(t.m_near, 1.0);
    EXPECT_DOUBLE_EQ(t.m_far, 0.5975);
    EXPECT_EQ(t.m_board2d, "BOARD2D");
    // The rectangle is 480 pixels each way, which makes squares of 60.
    EXPECT_EQ(t.m_rect2d, CRect(20, 20, 500, 500));
    EXPECT_EQ(t.m_outline[2].x, 511);
    EXPECT_EQ(t.m_highlight2dMask, "HL2DMASK");
    EXPECT_EQ(t.m_highlight3d[2], "HL3D3");
    EXPECT_EQ(t.m_cells[0].mask, "CELL00");
    EXPECT_EQ(t.m_cells[0].x, 35);
    EXPECT_EQ(t.m_cells[0].y, 372);
    // The bottom row comes first, so the last cell lies near the far edge.
    EXPECT_LT(t.m_cells[63].y, t.m_cells[0].y);
    EXPECT_TRUE(error.empty());
}

TEST_F(SkinText, DefaultPieceTextsReadTwelveSpritesInSpriteOrder)
{
    PlainSkinText plain;
    VolumeSkinText volume;
    std::string error;
    ASSERT_TRUE(PlainSkinText::Read(Bytes(DefaultText("PLAIN")), plain, error)) << error;
    ASSERT_TRUE(VolumeSkinText::Read(Bytes(DefaultText("VOLUME")), volume, error)) << error;
    EXPECT_EQ(plain.m_pieces[0].name, "bpawn");
    EXPECT_EQ(plain.m_pieces[0].picture, "BPPESHKA");
    EXPECT_EQ(plain.m_pieces[0].mask, "MPPESHKA");
    // The whole line is kept beside the items taken from it, without its line end.
    EXPECT_EQ(plain.m_pieces[0].line, "bpawn BPPESHKA MPPESHKA");
    EXPECT_EQ(plain.m_pieces[11].name, "wking");
    EXPECT_DOUBLE_EQ(volume.m_near, 1.0);
    EXPECT_DOUBLE_EQ(volume.m_far, 0.7767);
    // Index 7 is the second white sprite: six black ones come first, then the white pawn.
    const VolumeSkinText::Piece& knight = volume.m_pieces[7];
    EXPECT_EQ(knight.name, "wknight");
    EXPECT_EQ(knight.picture, "WVHORSE");
    EXPECT_EQ(knight.reflection, "WRHORSE");
    EXPECT_EQ(knight.shadowMask, "SHHORSE");
    // The line ends in six numbers, three pairs of x and y in the order picture, reflection,
    // shadow.
    EXPECT_EQ(knight.anchor, CPoint(30, 62));
    EXPECT_EQ(knight.reflectionAnchor, CPoint(30, 22));
    EXPECT_EQ(knight.shadowAnchor, CPoint(26, 24));
}

// Ties the texts to the module: a name misspelt in either would still let the texts read, and
// shows only when the picture is fetched.
TEST_F(SkinText, EveryPictureTheDefaultTextsNameDecodes)
{
    std::vector<std::string> missing;
    CJpegImage::SetMissingResourceHandler([&missing](const CString& name) { missing.push_back(name.Str()); });
    BoardSkinText board;
    PlainSkinText plain;
    VolumeSkinText volume;
    std::string error;
    ASSERT_TRUE(BoardSkinText::Read(Bytes(DefaultText("BOARD")), board, error));
    ASSERT_TRUE(PlainSkinText::Read(Bytes(DefaultText("PLAIN")), plain, error));
    ASSERT_TRUE(VolumeSkinText::Read(Bytes(DefaultText("VOLUME")), volume, error));
    std::vector<std::string> names = board.PictureNames();
    for (const auto& more : {plain.PictureNames(), volume.PictureNames()})
        names.insert(names.end(), more.begin(), more.end());
    // Two boards with their turned versions, three 2D highlights with their mask, three 3D
    // highlights and 64 cells. The count guards against PictureNames leaving a group out, which
    // the loop below could not notice.
    EXPECT_EQ(board.PictureNames().size(), 4u + 4u + 3u + 64u);
    for (const std::string& name : names) {
        CJpegImage picture;
        EXPECT_TRUE(picture.LoadFromResource(name.c_str(), skintest::DefaultModule())) << name;
    }
    // A turned board is the same picture seen from the other side.
    for (const std::string& name : {board.m_board3d, board.m_board2d}) {
        CJpegImage plainSide, turned;
        plainSide.LoadFromResource(name.c_str(), skintest::DefaultModule());
        turned.LoadFromResource(BoardSkinText::Turned(name).c_str(), skintest::DefaultModule());
        EXPECT_EQ(plainSide.GetSize(), turned.GetSize()) << name;
    }
    CJpegImage::SetMissingResourceHandler(nullptr);
    EXPECT_TRUE(missing.empty());
}

// Each variant changes only the spacing or what follows the last cell, so the values read must
// equal those of the untouched text.
TEST_F(SkinText, BoardLayoutVariantsReadTheSame)
{
    const std::string text = DefaultText("BOARD");
    BoardSkinText original;
    std::string error;
    ASSERT_TRUE(BoardSkinText::Read(Bytes(text), original, error));
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"two blanks between items", ReplaceAll(text, " ", "  ")},
        {"tabs between items", ReplaceAll(text, " ", "\t")},
        {"blanks after the last item", ReplaceAll(text, "\r\n", "   \r\n")},
        {"tab and blank after the last item", ReplaceAll(text, "\r\n", "\t \r\n")},
        {"no line end after the last cell", text.substr(0, text.size() - 2)},
        {"lines after the last cell", text + "more words here\r\n12 x\r\n"},
        {"an empty line between the cells", WithLine(text, 30, SplitLines(text)[29] + "\r\n")},
    };
    for (const auto& c : cases) {
        BoardSkinText variant;
        EXPECT_TRUE(BoardSkinText::Read(Bytes(c.text), variant, error)) << c.what << ": " << error;
        // Success alone would not be enough: a reader thrown off by the layout could still accept
        // the text with values in the wrong places.
        EXPECT_EQ(Describe(variant), Describe(original)) << c.what;
    }
}

TEST_F(SkinText, BoardTextsThatCannotBeUsedAreRefusedNamingTheLine)
{
    const std::string text = DefaultText("BOARD");
    const std::string line1 = "board3d BOARD3D 86 102 434 102 36 422 484 422";
    const struct {
        const char* what;
        std::string text;
        int line;
    } cases[] = {
        {"empty text", "", 1},
        {"only line 1", FirstLines(text, 1), 2},
        {"no cells", FirstLines(text, 5), 6},
        {"63 cells", FirstLines(text, 68), 69},
        {"a scale missing", WithLine(text, 1, line1 + " 1.0"), 1},
        {"a word for a scale", WithLine(text, 1, line1 + " 1.0 far"), 1},
        {"scale out of range", WithLine(text, 1, line1 + " 1e999 0.5"), 1},
        {"near equal to far", WithLine(text, 1, line1 + " 0.8 0.8"), 1},
        {"near below far", WithLine(text, 1, line1 + " 0.5 1.0"), 1},
        {"far zero", WithLine(text, 1, line1 + " 1.0 0"), 1},
        {"far negative", WithLine(text, 1, line1 + " 1.0 -0.5"), 1},
        {"far edge below the near edge", WithLine(text, 1, "b B 86 422 434 422 36 102 484 102 1.0 0.6"), 1},
        {"far edge level with the near edge", WithLine(text, 1, "b B 86 102 434 102 36 102 484 102 1.0 0.6"), 1},
        {"far edge running right to left", WithLine(text, 1, "b B 434 102 86 102 36 422 484 422 1.0 0.6"), 1},
        {"near edge of no width", WithLine(text, 1, "b B 86 102 434 102 36 422 36 422 1.0 0.6"), 1},
        {"2D board narrower than 8 pixels", WithLine(text, 2, "board2d BOARD2D 20 20 27 500"), 2},
        {"2D board turned inside out", WithLine(text, 2, "board2d BOARD2D 500 500 20 20"), 2},
        {"2D rectangle incomplete", WithLine(text, 2, "board2d BOARD2D 20 20 500"), 2},
        {"outline with a letter for a digit", WithLine(text, 3, "outline 70 89 450 8O 511 445 9 445"), 3},
        // Word lines are read item by item across line ends: a missing word is
        // taken from the next line, and the shortfall shows where the words no
        // longer fit.
        {"no mask among the 2D highlights", WithLine(text, 4, "hl2d HL2D1 HL2D2 HL2D3"), 6},
        {"cell position beyond an int", WithLine(text, 40, "CELL34 99999999999 10"), 40},
        {"cell position beyond any picture", WithLine(text, 40, "CELL34 10 -2000000"), 40},
        {"cell without its y", WithLine(text, 69, "CELL63 10"), 69},
    };
    for (const auto& c : cases) {
        BoardSkinText t;
        std::string error;
        EXPECT_FALSE(BoardSkinText::Read(Bytes(c.text), t, error)) << c.what;
        EXPECT_NE(error.find("line " + std::to_string(c.line) + ":"), std::string::npos) << c.what << ": " << error;
    }
}

// Unlike the board text, these lines are taken whole, so items are not fetched from the next line
// and an empty line is not skipped. The CR is what ends a line: a CR alone will do, a line feed
// alone will not.
TEST_F(SkinText, PieceLinesAreReadWholeUpToTheirCarriageReturn)
{
    const std::string plain = DefaultText("PLAIN");
    const std::string first = "bpawn BPPESHKA MPPESHKA";
    // The 23 characters of the line are filled up with 488 blanks to 511, the longest line still
    // accepted. One more blank must make the read fail, not cut the line.
    const std::string longest = first + std::string(SkinTextStream::MAX_LINE - first.size(), ' ');
    const struct {
        const char* what;
        std::string text;
        bool reads;
    } cases[] = {
        {"a line of 511 characters", WithLine(plain, 1, longest), true},
        {"a line of 512 characters", WithLine(plain, 1, longest + " "), false},
        {"extra items after the mask", WithLine(plain, 3, "bbishop BPSLON MPSLON unused words"), true},
        {"last line ends in a CR alone", plain.substr(0, plain.size() - 1), true},
        {"last line without a CR", plain.substr(0, plain.size() - 2), false},
        {"lines ending in a line feed alone", ReplaceAll(plain, "\r\n", "\n"), false},
        {"eleven lines", FirstLines(plain, 11), false},
        {"a piece without its mask", WithLine(plain, 5, "bqueen BPFERS"), false},
        {"an empty line", WithLine(plain, 6, ""), false},
    };
    for (const auto& c : cases) {
        PlainSkinText t;
        std::string error;
        EXPECT_EQ(PlainSkinText::Read(Bytes(c.text), t, error), c.reads) << c.what << ": " << error;
        // The message is empty exactly when the text was read, so a refusal without a reason fails
        // here too.
        EXPECT_EQ(error.empty(), c.reads) << c.what;
    }
    PlainSkinText t;
    std::string error;
    ASSERT_TRUE(PlainSkinText::Read(Bytes(WithLine(plain, 1, longest)), t, error));
    EXPECT_EQ(t.m_pieces[0].line, longest);
    EXPECT_EQ(t.m_pieces[0].mask, "MPPESHKA");
    EXPECT_EQ(t.m_pieces[1].name, "bknight");
}

// The first line holds the scales and the next twelve the pieces, so the first 12 lines carry just
// eleven pieces. With the scale line removed, a piece line stands where the numbers are expected.
TEST_F(SkinText, VolumeTextsThatCannotBeUsedAreRefused)
{
    const std::string volume = DefaultText("VOLUME");
    const std::string pawn = "bpawn BVPESHKA MVPESHKA BRPESHKA MRPESHKA SHPESHKA";
    // The limit of 16 is itself allowed. "16 16" also shows that near may equal far here, which a
    // board text may not have.
    const struct {
        const char* what;
        std::string text;
        bool reads;
    } cases[] = {
        {"blanks around the scales", WithLine(volume, 1, " 1.0   7.767e-1 "), true},
        {"a scale of 0", WithLine(volume, 1, "1.0 0"), false},
        {"a negative scale", WithLine(volume, 1, "-1.0 0.5"), false},
        {"scales at the limit", WithLine(volume, 1, "16 16"), true},
        {"a scale above the limit", WithLine(volume, 1, "17 0.5"), false},
        {"one scale", WithLine(volume, 1, "1.0"), false},
        {"no scales", volume.substr(volume.find("\r\n") + 2), false},
        {"an anchor missing", WithLine(volume, 2, pawn + " 30 62 30 22 26"), false},
        {"a word for an anchor", WithLine(volume, 2, pawn + " 30 62 30 22 26 y"), false},
        {"an anchor beyond any picture", WithLine(volume, 2, pawn + " 30 62 30 22 26 3000000"), false},
        {"eleven pieces", FirstLines(volume, 12), false},
    };
    for (const auto& c : cases) {
        VolumeSkinText t;
        std::string error;
        EXPECT_EQ(VolumeSkinText::Read(Bytes(c.text), t, error), c.reads) << c.what << ": " << error;
        EXPECT_EQ(error.empty(), c.reads) << c.what;
    }
}

TEST_F(SkinText, VolumePieceLinesReadTheSameWhateverEndsTheScaleLine)
{
    const std::string volume = DefaultText("VOLUME");
    VolumeSkinText original;
    std::string error;
    ASSERT_TRUE(VolumeSkinText::Read(Bytes(volume), original, error)) << error;
    const std::string scales = SplitLines(volume)[0];
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"two blanks before the line end", WithLine(volume, 1, scales + "  ")},
        {"a tab before the line end", WithLine(volume, 1, scales + "\t")},
        {"a line feed alone", ReplaceAll(volume, scales + "\r\n", scales + "\n")},
        {"words after the scales", WithLine(volume, 1, scales + " near far")},
    };
    for (const auto& c : cases) {
        VolumeSkinText t;
        ASSERT_TRUE(VolumeSkinText::Read(Bytes(c.text), t, error)) << c.what << ": " << error;
        EXPECT_DOUBLE_EQ(t.m_near, original.m_near) << c.what;
        EXPECT_DOUBLE_EQ(t.m_far, original.m_far) << c.what;
        for (std::size_t i = 0; i < t.m_pieces.size(); ++i) {
            // The stored lines show at once whether the pieces have moved; the shadow anchor is
            // the last item of a line, so it shows that the line was read to its end.
            EXPECT_EQ(t.m_pieces[i].line, original.m_pieces[i].line) << c.what << " piece " << i;
            EXPECT_EQ(t.m_pieces[i].shadowAnchor, original.m_pieces[i].shadowAnchor) << c.what << " piece " << i;
        }
    }
}

// Read judges a text by itself; CheckPictures then compares it with the pictures in the module.
// All the texts here pass the first step and may fail only in the second.
TEST_F(SkinText, TextsWhosePicturesDoNotFitTheirGeometryAreRefused)
{
    // SetUp has skipped the test if there is no module, so the pointer is not null here.
    const plat::ResourceModule& module = *skintest::DefaultModule();
    const std::string board = DefaultText("BOARD");
    const std::string plain = DefaultText("PLAIN");
    const std::string volume = DefaultText("VOLUME");
    const std::string line1 = "board3d BOARD3D 86 102 434 102 36 422 484 422 1.0 0.5975";
    // Every picture of the default skin: the mask of a picture is one of the
    // 60 x 60 flat pieces, the board pictures are 520 x 520.
    const struct {
        const char* what;
        std::string board;
        std::string plain;
        std::string volume;
        const char* error; // start of the message; empty when the texts pass
    } cases[] = {
        {"the default skin", board, plain, volume, ""},
        {"a 2D board picture of another size", WithLine(board, 2, "board2d BOARDPREVIEW 20 20 500 500"), plain, volume,
         "BOARD line 2: the board picture BOARDPREVIEW"},
        {"2D squares past the picture", WithLine(board, 2, "board2d BOARD2D 20 20 500 530"), plain, volume,
         "BOARD line 2: the 2D squares"},
        {"a corner past the picture", WithLine(board, 1, "board3d BOARD3D 86 102 434 102 36 422 600 422 1.0 0.5975"),
         plain, volume, "BOARD line 1: a corner"},
        {"a 2D highlight of another size", WithLine(board, 4, "hl2d HL2D1 BPPESHKA HL2D3 CELL00"), plain, volume,
         "BOARD line 4: the highlight"},
        {"a 3D highlight of another size", WithLine(board, 5, "hl3d HL3D1 HL3D2 HL2D3"), plain, volume,
         "BOARD line 5: the highlight HL2D3"},
        {"a cell past the picture", WithLine(board, 30, "CELL24 500 300"), plain, volume,
         "BOARD line 30: the cell CELL24"},
        {"a cell above the picture", WithLine(board, 69, "CELL63 430 -1"), plain, volume,
         "BOARD line 69: the cell CELL63"},
        {"a flat mask of another size", board, WithLine(plain, 3, "bbishop BPSLON HL3D1"), volume,
         "PLAIN line 3: the mask HL3D1"},
        {"a 3D mask of another size", board, plain,
         WithLine(volume, 2, "bpawn BVPESHKA MPPESHKA BRPESHKA MRPESHKA SHPESHKA 30 62 30 22 26 24"),
         "VOLUME line 2: the mask MPPESHKA"},
        {"a reflection mask of another size", board, plain,
         WithLine(volume, 13, "wking WVKOROL MVKOROL WRKOROL MPKOROL SHKOROL 30 62 30 22 26 24"),
         "VOLUME line 13: the mask MPKOROL"},
        // A picture the module lacks is the picture loader's to report.
        {"a missing board picture", WithLine(board, 2, "board2d NOSUCH 20 20 500 500"), plain, volume, ""},
        {"a missing mask", board, WithLine(plain, 3, "bbishop BPSLON NOSUCH"), volume, ""},
    };
    for (const auto& c : cases) {
        BoardSkinText b;
        PlainSkinText p;
        VolumeSkinText v;
        std::string error;
        // A failure here would mean that the case is badly made: its text must be readable for the
        // picture check to be what refuses it.
        ASSERT_TRUE(BoardSkinText::Read(Bytes(c.board), b, error)) << c.what << ": " << error;
        ASSERT_TRUE(PlainSkinText::Read(Bytes(c.plain), p, error)) << c.what << ": " << error;
        ASSERT_TRUE(VolumeSkinText::Read(Bytes(c.volume), v, error)) << c.what << ": " << error;
        std::string found;
        // The three checks share one error string. A braced list is evaluated from left to right
        // and each entry copies the message at once, so a later check cannot overwrite an earlier
        // result. The first message found is kept.
        for (const auto& check : {b.CheckPictures(module, error) ? std::string() : error,
                                  p.CheckPictures(module, error) ? std::string() : error,
                                  v.CheckPictures(module, error) ? std::string() : error})
            if (found.empty())
                found = check;
        // Only the start is compared, so the wording after it is free. An empty expectation would
        // match anything, which is why the next check also asks whether there was a message at
        // all.
        EXPECT_EQ(found.substr(0, std::string(c.error).size()), c.error) << c.what << ": " << found;
        EXPECT_EQ(found.empty(), std::string(c.error).empty()) << c.what << ": " << found;
    }
}

// Random damage of a text: bytes overwritten by characters that matter to the
// grammar or by any byte, and sometimes a cut.
std::string Damage(std::string text, std::mt19937& random)
{
    // A list of characters has no terminator added, so sizeof counts exactly the entries shown,
    // and the zero byte is one of them on purpose. Half of the changes come from this list,
    // because random bytes alone would seldom hit a separator or a sign.
    static const char kTokens[] = {'\r', '\n', ' ', '\t', '-', '.', 'e', '0', '9', '+', '\0'};
    std::uniform_int_distribution<int> count(1, 8);
    for (int i = count(random); i > 0 && !text.empty(); --i) {
        const std::size_t at = random() % text.size();
        text[at] = random() % 2 ? kTokens[random() % sizeof kTokens] : static_cast<char>(random());
    }
    // One text in four is cut. The new length is below the old one and may be 0; the check for an
    // empty text keeps the remainder from dividing by zero.
    if (random() % 4 == 0 && !text.empty())
        text.resize(random() % text.size());
    return text;
}

TEST_F(SkinText, DamagedTextsAreReadOrRefusedNeverMisread)
{
    // The fixed seed repeats the same damage on each run, so a failure can be reproduced. An extra
    // call to random anywhere in the loop changes all the texts after it.
    std::mt19937 random(1401);
    const std::string board = DefaultText("BOARD");
    const std::string plain = DefaultText("PLAIN");
    const std::string volume = DefaultText("VOLUME");
    for (int i = 0; i < 3000; ++i) {
        std::string error;
        BoardSkinText b;
        // A damaged text may still be valid, so either outcome is accepted. What was read must
        // then keep the rules the reader promises, and a refusal must give a message. The damaged
        // string is a temporary that is gone after the condition, so the results must not point
        // into it.
        if (BoardSkinText::Read(Bytes(Damage(board, random)), b, error)) {
            EXPECT_GT(b.m_far, 0.0);
            EXPECT_GT(b.m_near, b.m_far);
            // Corner 2 is on the near edge and corner 0 on the far one, so the near edge must lie
            // lower in the picture.
            EXPECT_GT(b.m_corners[2].y, b.m_corners[0].y);
            EXPECT_GE(b.m_rect2d.Width(), 8);
        } else {
            EXPECT_FALSE(error.empty());
        }
        PlainSkinText p;
        if (PlainSkinText::Read(Bytes(Damage(plain, random)), p, error)) {
            // Damage can blank out the last word of a line; such a line has to be refused, not
            // stored with an empty mask.
            for (const auto& piece : p.m_pieces)
                EXPECT_FALSE(piece.mask.empty());
        } else {
            EXPECT_FALSE(error.empty());
        }
        VolumeSkinText v;
        if (VolumeSkinText::Read(Bytes(Damage(volume, random)), v, error)) {
            // The upper limit is inclusive, so a scale of exactly MAX_SCALE may come through.
            EXPECT_LE(v.m_near, VolumeSkinText::MAX_SCALE);
            EXPECT_LE(v.m_far, VolumeSkinText::MAX_SCALE);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

// Here the damage is done to the module file, so the directory and the lengths it gives may be
// wrong as well as the texts. There is no expected result for a single round: reaching the end
// without a crash is the test.
TEST_F(SkinText, DamagedModulesNeverCrashTheReaders)
{
    std::ifstream in(skintest::DefaultModulePath(), std::ios::binary);
    const std::vector<std::uint8_t> original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The loop takes remainders by the size of the file, which must not be zero.
    ASSERT_FALSE(original.empty());
    std::mt19937 random(2602);
    int readable = 0;
    for (int i = 0; i < 400; ++i) {
        std::vector<std::uint8_t> bytes = original;
        // Damage concentrated in the first pages, where the headers and the
        // resource directory lie, and some anywhere.
        for (int k = 0; k < 6; ++k) {
            // Four of the six changes fall in the first 4096 bytes, or in the whole file if it is
            // smaller; the other two can fall anywhere.
            const std::size_t span = k < 4 ? std::min<std::size_t>(bytes.size(), 4096) : bytes.size();
            bytes[random() % span] = static_cast<std::uint8_t>(random());
        }
        // Every fifth round also cuts the file, after the changes, so that offsets in the headers
        // can point past the end.
        if (i % 5 == 0)
            bytes.resize(random() % bytes.size());
        auto module = plat::ResourceModule::FromBytes(std::move(bytes));
        // Refusing the bytes is a proper answer to damage; only modules that still open go on to
        // the readers.
        if (!module)
            continue;
        std::string error;
        if (auto text = SkinFolder::FindText(*module, SKIN_BOARD)) {
            BoardSkinText b;
            // Read returns a bool, which adds 1 for each text that was read.
            readable += BoardSkinText::Read(*text, b, error);
            // This runs after a refused read too, so PictureNames must cope with a partly filled
            // text. Whether a picture is found does not matter, only that looking up a damaged
            // name ends normally.
            for (const std::string& name : b.PictureNames())
                (void)module->Find("jpeg", name);
        }
        if (auto text = SkinFolder::FindText(*module, SKIN_PLAIN)) {
            PlainSkinText p;
            readable += PlainSkinText::Read(*text, p, error);
        }
        if (auto text = SkinFolder::FindText(*module, SKIN_VOLUME)) {
            VolumeSkinText v;
            readable += VolumeSkinText::Read(*text, v, error);
        }
    }
    // Most damage misses the texts: the readers did run on real texts.
    EXPECT_GT(readable, 0);
}

} // namespace
