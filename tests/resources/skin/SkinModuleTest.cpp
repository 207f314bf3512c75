// Checks the default skin module the build makes: a resource-only library
// whose three texts read as the board view reads them and whose every picture
// exists, decodes as a baseline grey or colour JPEG and has the size its role
// needs.

#include "platform/res/ResourceModule.h"
#include "tests/resources/ResourceFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

// CR LF lines of blank-separated words.
std::vector<Words> SplitText(const std::string& text)
{
    std::vector<Words> lines;
    for (const std::string& line : resfiles::Lines(text))
        lines.push_back(resfiles::Words(line));
    return lines;
}

struct Point {
    int x, y;
};

// Loads the module once for the whole suite and shares it between the tests. A missing module or
// resource comes back as an empty string, and a picture that can't be read as a default Picture,
// which the tests detect by asking for a width above 0.
class SkinModule : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_module = plat::ResourceModule::Load(SKIN_MODULE_PATH); }
    static void TearDownTestSuite() { s_module.reset(); }

    static std::string Bytes(const char* type, const std::string& name)
    {
        auto bytes = s_module ? s_module->Find(type, name) : std::nullopt;
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }

    static std::string Text(const char* name) { return Bytes("TXT", name); }
    static std::vector<Words> Lines(const char* name) { return SplitText(Text(name)); }

    static resfiles::Picture Picture(const std::string& name)
    {
        return resfiles::ReadJpeg(Bytes("jpeg", name)).value_or(resfiles::Picture{});
    }

    // Picture names by role: colour pictures and grey masks.
    static void NamedPictures(std::set<std::string>& colour, std::set<std::string>& masks)
    {
        auto board = Lines("BOARD");
        colour.insert({board[0][1], board[0][1] + "_", board[1][1], board[1][1] + "_"});
        colour.insert({board[3][1], board[3][2], board[3][3], board[4][1], board[4][2], board[4][3]});
        masks.insert(board[3][4]);
        for (std::size_t i = 5; i < board.size(); ++i)
            masks.insert(board[i][0]);
        for (const Words& w : Lines("PLAIN")) {
            colour.insert(w[1]);
            masks.insert(w[2]);
        }
        auto volume = Lines("VOLUME");
        for (std::size_t i = 1; i < volume.size(); ++i) {
            colour.insert({volume[i][1], volume[i][3]});
            masks.insert({volume[i][2], volume[i][4], volume[i][5]});
        }
    }

    // Null when loading failed; Bytes checks for that before using it.
    static std::unique_ptr<plat::ResourceModule> s_module;
};

std::unique_ptr<plat::ResourceModule> SkinModule::s_module;

// Joined to a two-letter prefix to form a picture name, such as "BP" + "PESHKA" = "BPPESHKA".
const char* const kPieceWords[] = {"PESHKA", "HORSE", "SLON", "LADYA", "FERS", "KOROL"};

TEST_F(SkinModule, HoldsTheThreeTextsOfItsRoles)
{
    ASSERT_NE(s_module, nullptr) << SKIN_MODULE_PATH;
    for (const char* name : {"BOARD", "PLAIN", "VOLUME"})
        EXPECT_TRUE(s_module->Find("TXT", name).has_value()) << name;
}

TEST_F(SkinModule, TextsHaveTheLinesTheReadersTake)
{
    struct Case {
        const char* name;
        std::size_t lines;
        std::vector<std::size_t> words;   // per line; the last count repeats to the end
    };
    // BOARD has five lines of their own shape, then 64 cell lines of 3 words, which makes 69.
    // VOLUME has a line of 2 words, then twelve of 12.
    const Case cases[] = {
        {"BOARD", 69, {12, 6, 9, 5, 4, 3}},
        {"PLAIN", 12, {3}},
        {"VOLUME", 13, {2, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = Text(c.name);
        ASSERT_FALSE(text.empty());
        ASSERT_GE(text.size(), 2u);
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
        for (std::size_t i = 0; i < text.size(); ++i) {
            // A lone CR fails as well as a lone LF, so the search for "\r\n" below finds every
            // line end.
            bool paired = text[i] == '\n' ? i > 0 && text[i - 1] == '\r'
                        : text[i] == '\r' ? i + 1 < text.size() && text[i + 1] == '\n'
                                          : true;
            ASSERT_TRUE(paired) << "a line end that is not CR LF at byte " << i;
        }
        auto lines = SplitText(text);
        ASSERT_EQ(lines.size(), c.lines);
        std::size_t start = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::size_t want = c.words[std::min(i, c.words.size() - 1)];
            EXPECT_EQ(lines[i].size(), want) << "line " << i + 1;
            std::size_t end = text.find("\r\n", start);
            EXPECT_LE(end - start, 511u) << "line " << i + 1 << " is longer than a piece line may be";
            // The readers skip exactly the two characters after a word line's
            // last item: a blank there would shift every line after it.
            EXPECT_TRUE(end > start && text[end - 1] != ' ' && text[end - 1] != '\t')
                << "line " << i + 1 << " ends in a blank";
            // Steps over the CR LF to the first character of the next line.
            start = end + 2;
        }
    }
}

TEST_F(SkinModule, EveryNamedPictureIsABaselineJpegOfTheRightKind)
{
    std::set<std::string> colour, masks;
    NamedPictures(colour, masks);
    colour.insert("BOARDPREVIEW");
    for (const char* word : kPieceWords) {
        for (const char* prefix : {"BP", "WP", "BV", "WV"})
            colour.insert(prefix + std::string(word));
        // One mask serves both colours of a piece, so there are 12 piece masks for 24 piece
        // pictures.
        for (const char* prefix : {"MP", "MV"})
            masks.insert(prefix + std::string(word));
    }
    // Colour pictures must have 3 components and grey masks 1.
    for (const auto& [names, components] : {std::pair{colour, 3}, std::pair{masks, 1}}) {
        for (const std::string& name : names) {
            resfiles::Picture info = Picture(name);
            ASSERT_GT(info.width, 0) << name << " is missing or not a JPEG";
            EXPECT_TRUE(info.baseline) << name;
            EXPECT_EQ(info.components, components) << name;
            EXPECT_TRUE(info.fullChroma) << name << " has subsampled colour";
        }
    }
}

TEST_F(SkinModule, PairedPicturesHaveEqualSizes)
{
    auto board = Lines("BOARD");
    std::vector<std::pair<std::string, std::string>> pairs = {
        {board[0][1], board[0][1] + "_"}, {board[0][1], board[1][1]}, {board[1][1], board[1][1] + "_"},
        {board[4][1], board[0][1]}, {board[4][2], board[0][1]}, {board[4][3], board[0][1]},
        {board[3][1], board[3][4]}, {board[3][2], board[3][4]}, {board[3][3], board[3][4]},
    };
    for (const Words& w : Lines("PLAIN"))
        pairs.emplace_back(w[1], w[2]);
    auto volume = Lines("VOLUME");
    // Words 1 and 2, and words 3 and 4, are a picture and its mask. The mask in word 5 has no
    // partner and is not compared.
    for (std::size_t i = 1; i < volume.size(); ++i) {
        pairs.emplace_back(volume[i][1], volume[i][2]);
        pairs.emplace_back(volume[i][3], volume[i][4]);
    }
    for (const char* word : kPieceWords) {
        for (const char* p : {"BP", "WP"})
            pairs.emplace_back(p + std::string(word), "MP" + std::string(word));
        for (const char* p : {"BV", "WV"})
            pairs.emplace_back(p + std::string(word), "MV" + std::string(word));
    }
    for (const auto& [a, b] : pairs) {
        resfiles::Picture pa = Picture(a), pb = Picture(b);
        // Two unreadable pictures would have equal sizes, so both must exist before the comparison
        // means anything.
        ASSERT_TRUE(pa.width > 0 && pb.width > 0) << a << " / " << b;
        EXPECT_EQ(pa.width, pb.width) << a << " / " << b;
        EXPECT_EQ(pa.height, pb.height) << a << " / " << b;
    }
}

TEST_F(SkinModule, BoardGeometryFitsThePictures)
{
    auto board = Lines("BOARD");
    resfiles::Picture pic3d = Picture(board[0][1]);
    resfiles::Picture pic2d = Picture(board[1][1]);
    // An unreadable picture with zero size would pass the upper limits below.
    ASSERT_TRUE(pic3d.width > 0 && pic2d.width > 0);
    // The main window leaves the board view at most 532 x 535 pixels.
    EXPECT_LE(pic2d.width, 532);
    EXPECT_LE(pic2d.height, 535);

    Point c[4];
    for (int i = 0; i < 4; ++i) {
        // Corners are x, y pairs from word 2 on, so corner 3 takes words 8 and 9. The order is far
        // left, far right, near left, near right.
        c[i] = {std::stoi(board[0][2 + 2 * i]), std::stoi(board[0][3 + 2 * i])};
        EXPECT_TRUE(c[i].x >= 0 && c[i].x < pic3d.width && c[i].y >= 0 && c[i].y < pic3d.height) << "corner " << i;
    }
    double near = std::stod(board[0][10]), far = std::stod(board[0][11]);
    EXPECT_GT(far, 0.0);
    EXPECT_GT(near, far);
    // The reader takes the y of the left corners only.
    EXPECT_EQ(c[0].y, c[1].y);
    EXPECT_EQ(c[2].y, c[3].y);
    // y grows downwards, so the near edge has the larger y.
    EXPECT_GT(c[2].y, c[0].y);
    EXPECT_LT(c[0].x, c[1].x);
    EXPECT_LT(c[2].x, c[3].x);

    int left = std::stoi(board[1][2]), top = std::stoi(board[1][3]);
    int right = std::stoi(board[1][4]), bottom = std::stoi(board[1][5]);
    // Right and bottom are exclusive edges, so they may equal the picture's size.
    EXPECT_TRUE(left >= 0 && top >= 0 && right <= pic2d.width && bottom <= pic2d.height);
    EXPECT_EQ(right - left, 8 * 60);
    EXPECT_EQ(bottom - top, 8 * 60);
    // The board is 480 pixels across, so a square picture must be 60 x 60.
    resfiles::Picture square = Picture(board[3][1]);
    EXPECT_EQ(square.width, (right - left) / 8);
    EXPECT_EQ(square.height, (bottom - top) / 8);

    for (int i = 0; i < 4; ++i) {
        // Word 0 of this line is not a coordinate; the four points fill words 1 to 8.
        int x = std::stoi(board[2][1 + 2 * i]), y = std::stoi(board[2][2 + 2 * i]);
        EXPECT_TRUE(x >= 0 && x < pic3d.width && y >= 0 && y < pic3d.height) << "outline point " << i;
    }
    for (std::size_t i = 5; i < board.size(); ++i) {
        resfiles::Picture mask = Picture(board[i][0]);
        int x = std::stoi(board[i][1]), y = std::stoi(board[i][2]);
        // x and y place the mask's top left corner, and its far edges may touch the picture's
        // border but not cross it.
        EXPECT_TRUE(x >= 0 && y >= 0 && x + mask.width <= pic3d.width && y + mask.height <= pic3d.height)
            << board[i][0] << " reaches outside the board picture";
    }
}

// The 64 cells come bottom row first, left to right: each must hold the centre
// the board view computes for its screen square, and no other square's centre.
TEST_F(SkinModule, CellsLieUnderTheirSquaresInScreenOrder)
{
    auto board = Lines("BOARD");
    Point fl{std::stoi(board[0][2]), std::stoi(board[0][3])};
    Point fr{std::stoi(board[0][4]), std::stoi(board[0][5])};
    Point nl{std::stoi(board[0][6]), std::stoi(board[0][7])};
    Point nr{std::stoi(board[0][8]), std::stoi(board[0][9])};
    // The scale grows from start at the far edge to end at the near edge, so word 11 comes before
    // word 10 in depth.
    double end = std::stod(board[0][10]), start = std::stod(board[0][11]);
    double mean = (start + end) / 2;
    // Row 1 is the farthest. d is the share of the board's height above depth t: the scale summed
    // from the far edge to t, divided by the total, so it runs from 0 to 1. With start 1 and end
    // 3, t = 0.5 gives (0.25 + 0.5) / 2 = 0.375, which leaves the far half of the rows the smaller
    // part of the height.
    auto centre = [&](int r, int c) {
        double t = (r - 0.5) / 8;
        double d = ((end - start) * t * t / 2 + start * t) / mean;
        double y = fl.y + (nl.y - fl.y) * d;
        // The side edges at that height are interpolated between the far and near corners, then
        // the row is cut into eight equal parts.
        double xl = fl.x * (1 - d) + nl.x * d, xr = fr.x * (1 - d) + nr.x * d;
        return Point{int(xl + (c - 0.5) * (xr - xl) / 8), int(y)};
    };
    for (int i = 0; i < 64; ++i) {
        const Words& line = board[5 + i];
        resfiles::Picture mask = Picture(line[0]);
        int x = std::stoi(line[1]), y = std::stoi(line[2]);
        for (int r = 1; r <= 8; ++r) {
            for (int c = 1; c <= 8; ++c) {
                Point p = centre(r, c);
                // The test uses the mask's bounding rectangle, not its pixels. Neighbouring
                // rectangles may overlap as long as neither covers the other's centre.
                bool inside = p.x >= x && p.x < x + mask.width && p.y >= y && p.y < y + mask.height;
                // Cell 0 is row 8, column 1; cell 8 is row 7, column 1; cell 63 is row 1, column
                // 8.
                bool own = (8 - r) * 8 + (c - 1) == i;
                EXPECT_EQ(inside, own) << line[0] << " and screen square row " << r << " column " << c;
            }
        }
    }
}

TEST_F(SkinModule, PieceScalesAndAnchorsFitTheSprites)
{
    auto volume = Lines("VOLUME");
    double near = std::stod(volume[0][0]), far = std::stod(volume[0][1]);
    EXPECT_GT(far, 0.0);
    // Equal scales are accepted here, unlike for the board, where near must be strictly larger.
    EXPECT_GE(near, far);
    std::set<std::string> names;
    for (std::size_t i = 1; i < volume.size(); ++i) {
        const Words& w = volume[i];
        names.insert(w[0]);
        // Each picture is paired with the index of its anchor's x, with y in the next word. The
        // last pair ends at word 11, the end of the 12-word line.
        const std::pair<std::string, int> anchors[] = {{w[1], 6}, {w[3], 8}, {w[5], 10}};
        for (const auto& [picture, at] : anchors) {
            resfiles::Picture info = Picture(picture);
            int x = std::stoi(w[at]), y = std::stoi(w[at + 1]);
            EXPECT_TRUE(x >= 0 && x < info.width && y >= 0 && y < info.height)
                << picture << " anchor " << x << "," << y;
        }
    }
    // Twelve lines and twelve distinct names mean that no name in word 0 repeats.
    EXPECT_EQ(names.size(), 12u) << "every sprite has a name of its own";
}

TEST_F(SkinModule, PreviewFitsTheSkinsDialog)
{
    resfiles::Picture preview = Picture("BOARDPREVIEW");
    // A missing preview must stop the test here, since a width of 0 would satisfy both limits.
    ASSERT_GT(preview.width, 0);
    EXPECT_LE(preview.width, 363);
    EXPECT_LE(preview.height, 121);
}

} // namespace
