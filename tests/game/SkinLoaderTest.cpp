// Loading the three parts of a skin from chosen modules: the pictures the
// board view takes, and the default module standing in for a chosen one
// that cannot serve.

#include "game/SkinLoader.h"
#include "tests/game/SkinFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using skintest::Patched;
using skintest::SkinFolderTest;
using skintest::WithoutText;

// The defaulted comparison lets whole lists of reports be compared at once, so order and count are
// checked along with the contents.
struct Report {
    SkinFolder::Failure failure;
    std::string message;
    bool operator==(const Report&) const = default;
};

// GoogleTest finds this by the argument's namespace and uses it to print reports when a comparison
// fails.
std::ostream& operator<<(std::ostream& out, const Report& r)
{
    return out << r.failure << " \"" << r.message << '"';
}

// Collects two separate kinds of trouble: m_reports holds what the loader says about modules and
// texts, m_missing holds the names of pictures that were not found. The tests check both lists,
// since a missing picture must not count as a failed module.
class SkinLoaderTest : public SkinFolderTest {
protected:
    void SetUp() override
    {
        // A skip in the base SetUp returns from that function only, so the handler below is still
        // installed; TearDown runs after a skip as well and removes it.
        SkinFolderTest::SetUp();
        // The handler is static and captures this fixture, so it has to be cleared before the
        // fixture is destroyed.
        CJpegImage::SetMissingResourceHandler([this](const CString& name) { m_missing.push_back(name.Str()); });
    }
    void TearDown() override
    {
        CJpegImage::SetMissingResourceHandler(nullptr);
        SkinFolderTest::TearDown();
    }

    // The folder is kept in the fixture so that it lives on after this function returns the loader
    // built on it. A further call replaces that folder, so a loader from an earlier call must no
    // longer be used. Reports add up over several loaders until a test clears them.
    SkinLoader Loader()
    {
        m_folder = std::make_unique<SkinFolder>(Folder());
        return SkinLoader(*m_folder, [this](SkinFolder::Failure f, const CString& message) {
            m_reports.push_back({f, message.Str()});
        });
    }

    std::unique_ptr<SkinFolder> m_folder;
    std::vector<Report> m_reports;
    std::vector<std::string> m_missing;
};

// Two empty pictures count as different, so a true result also proves that there were pixels to
// compare.
bool SamePixels(const CJpegImage& a, const CJpegImage& b)
{
    if (a.GetSize() != b.GetSize() || a.GetChannels() != b.GetChannels() || a.IsEmpty())
        return false;
    // Whole rows are compared, with any padding the pitch includes. The casts come before the
    // multiplication so that it is done in std::size_t.
    const std::size_t size = static_cast<std::size_t>(a.GetPitch()) * static_cast<std::size_t>(a.GetHeight());
    return std::equal(a.GetPixels(), a.GetPixels() + size, b.GetPixels());
}

TEST_F(SkinLoaderTest, TheDefaultModuleGivesEveryPictureOfTheThreeParts)
{
    Write("skin01.dll", m_default);
    BoardSkin board;
    PlainSkin plain;
    VolumeSkin volume;
    SkinLoader loader = Loader();
    // These stop the test on failure, since the checks below would otherwise look at skins that
    // were not filled.
    ASSERT_TRUE(loader.LoadBoard(DEFAULT_SKIN_MODULE, board));
    ASSERT_TRUE(loader.LoadPlain(DEFAULT_SKIN_MODULE, plain));
    ASSERT_TRUE(loader.LoadVolume(DEFAULT_SKIN_MODULE, volume));
    EXPECT_TRUE(m_reports.empty());
    EXPECT_TRUE(m_missing.empty());

    EXPECT_FALSE(board.m_board3d.IsEmpty());
    // The turned board must match in size because the same geometry from the text is used with
    // pictures of this one size.
    EXPECT_EQ(board.m_board3dTurned.GetSize(), board.m_board3d.GetSize());
    EXPECT_FALSE(board.m_board2d.IsEmpty());
    EXPECT_EQ(board.m_board2dTurned.GetSize(), board.m_board2d.GetSize());
    EXPECT_EQ(board.m_text.m_rect2d, CRect(20, 20, 500, 500));
    for (const CJpegImage& p : board.m_highlight3d)
        EXPECT_EQ(p.GetSize(), board.m_board3d.GetSize());
    for (const CJpegImage& mask : board.m_cellMasks)
        EXPECT_FALSE(mask.IsEmpty());

    for (const PlainSkin::Piece& piece : plain.m_pieces) {
        EXPECT_EQ(piece.picture.GetChannels(), 4) << piece.name.Str();
        EXPECT_EQ(piece.dropShadow.GetSize(), piece.picture.GetSize()) << piece.name.Str();
    }
    // Sprites 0 to 5 are black and 6 to 11 white, in the same order of kinds, so the first white
    // one is the pawn.
    EXPECT_EQ(plain.m_pieces[6].name.Str(), "wpawn");
    for (const VolumeSkin::Piece& piece : volume.m_pieces) {
        EXPECT_EQ(piece.picture.GetChannels(), 4) << piece.name.Str();
        EXPECT_EQ(piece.reflection.GetChannels(), 4) << piece.name.Str();
        EXPECT_EQ(piece.shadow.GetChannels(), 4) << piece.name.Str();
    }
    EXPECT_EQ(volume.m_pieces[11].anchor, CPoint(30, 62));
    EXPECT_DOUBLE_EQ(volume.m_text.m_far, 0.7767);

    // Loading the same skin again gives the same pictures.
    BoardSkin again;
    // The same loader is used a second time, which shows that a load leaves nothing behind that
    // changes the next. One of the 64 cell masks is compared as a sample.
    ASSERT_TRUE(loader.LoadBoard(DEFAULT_SKIN_MODULE, again));
    EXPECT_TRUE(SamePixels(again.m_board3d, board.m_board3d));
    EXPECT_TRUE(SamePixels(again.m_cellMasks[17], board.m_cellMasks[17]));
}

TEST_F(SkinLoaderTest, AChosenModuleThatCannotServeGivesWayToTheDefault)
{
    // The default board text with its scales reversed: near below far.
    const auto reversed = Patched(m_default, "1.0 0.5975", "0.5 0.5975");
    // A 3D highlight that is a square-sized 2D one: the text reads, its
    // pictures do not fit it.
    const auto misfit = Patched(m_default, "hl3d HL3D1 HL3D2 HL3D3", "hl3d HL3D1 HL3D2 HL2D3");
    // The reports show the path taken. A chosen module that fails gives one report and the default
    // is tried; a second report follows only when the default is missing. In the last case the
    // default is itself the chosen module and its text is unusable, so it is reported once.
    const struct {
        const char* what;
        std::vector<std::pair<const char*, std::vector<char>>> files;
        const char* chosen;
        bool loads;
        std::vector<Report> reports;
    } cases[] = {
        {"chosen module loads", {{"skin01.dll", m_default}, {"b.dll", m_default}}, "b.dll", true, {}},
        {"chosen module missing", {{"skin01.dll", m_default}}, "gone.dll", true,
         {{SkinFolder::MODULE_MISSING, "Can't find gone.dll"}}},
        {"chosen module lacks the text", {{"skin01.dll", m_default}, {"b.dll", WithoutText(m_default, "BOARD")}},
         "b.dll", true, {{SkinFolder::TEXT_MISSING, "b.dll: no skin text BOARD"}}},
        {"chosen module's text unusable", {{"skin01.dll", m_default}, {"b.dll", reversed}}, "b.dll", true,
         {{SkinFolder::TEXT_UNUSABLE, "b.dll: BOARD line 1: the scales must satisfy near > far > 0"}}},
        {"chosen module's pictures do not fit its text",
         {{"skin01.dll", m_default}, {"b.dll", misfit}},
         "b.dll",
         true,
         {{SkinFolder::TEXT_UNUSABLE, "b.dll: BOARD line 5: the highlight HL2D3 differs in size from the board picture"}}},
        {"no module at all", {}, "gone.dll", false,
         {{SkinFolder::MODULE_MISSING, "Can't find gone.dll"}, {SkinFolder::DEFAULT_MISSING, "Can't load skin01.dll"}}},
        {"the default chosen and missing", {}, "skin01.dll", false,
         {{SkinFolder::MODULE_MISSING, "Can't find skin01.dll"},
          {SkinFolder::DEFAULT_MISSING, "Can't load skin01.dll"}}},
        {"chosen unusable, default missing", {{"b.dll", reversed}}, "b.dll", false,
         {{SkinFolder::TEXT_UNUSABLE, "b.dll: BOARD line 1: the scales must satisfy near > far > 0"},
          {SkinFolder::DEFAULT_MISSING, "Can't load skin01.dll"}}},
        {"the default's own text unusable", {{"skin01.dll", reversed}}, "skin01.dll", false,
         {{SkinFolder::TEXT_UNUSABLE, "skin01.dll: BOARD line 1: the scales must satisfy near > far > 0"}}},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(m_root);
        // The case without files writes nothing, so the folder is made here: it exists but is
        // empty.
        std::filesystem::create_directories(m_root / "skin");
        for (const auto& [name, bytes] : c.files)
            Write(name, bytes);
        m_reports.clear();
        // A skin loaded before: a failed load leaves it as it was.
        BoardSkin skin;
        // Marks that no module contains: a name absent from the skin texts and a 3 x 3 picture.
        // They show whether the load touched the text, the pictures or both.
        skin.m_text.m_board3d = "BEFORE";
        skin.m_board3d.CreateFilled(3, 3, RGB(1, 2, 3));
        // A new loader, and with it a new folder object, is made for each case because the files
        // on disk have changed.
        EXPECT_EQ(Loader().LoadBoard(c.chosen, skin), c.loads) << c.what;
        EXPECT_EQ(m_reports, c.reports) << c.what;
        if (c.loads) {
            EXPECT_EQ(skin.m_text.m_board3d, "BOARD3D") << c.what;
            EXPECT_GT(skin.m_board3d.GetWidth(), 3) << c.what;
        } else {
            // After a failure both marks must remain; a half-replaced skin would pair a new text
            // with old pictures.
            EXPECT_EQ(skin.m_text.m_board3d, "BEFORE") << c.what;
            EXPECT_EQ(skin.m_board3d.GetWidth(), 3) << c.what;
        }
    }
    // Even the module whose pictures do not fit its text has them all, so the picture handler
    // stays silent throughout.
    EXPECT_TRUE(m_missing.empty());
}

TEST_F(SkinLoaderTest, APictureTheModuleLacksIsReportedAndStaysEmpty)
{
    Write("skin01.dll", m_default);
    // BOARD2D_ is the turned 2D board. The stored name begins with its length, 8, so the rename
    // cannot hit BOARD2D, whose length is 7.
    Write("b.dll", WithoutText(WithoutText(m_default, "BOARD2D_"), "BVFERS"));
    BoardSkin board;
    VolumeSkin volume;
    SkinLoader loader = Loader();
    // Both loads succeed from b.dll itself: a missing picture is no reason to fall back on the
    // default, so m_reports stays empty.
    ASSERT_TRUE(loader.LoadBoard("b.dll", board));
    ASSERT_TRUE(loader.LoadVolume("b.dll", volume));
    EXPECT_TRUE(m_reports.empty());
    // The black queen's picture; the white one shares only the mask.
    EXPECT_EQ(m_missing, (std::vector<std::string>{"BOARD2D_", "BVFERS"}));
    EXPECT_TRUE(board.m_board2dTurned.IsEmpty());
    EXPECT_FALSE(board.m_board2d.IsEmpty());
    EXPECT_FALSE(board.m_board3dTurned.IsEmpty());
    // Piece 4 is the black queen and piece 10 the white one. Only the picture that was asked for
    // and not found may be empty; the queen's own reflection is loaded apart from it.
    EXPECT_TRUE(volume.m_pieces[4].picture.IsEmpty());
    EXPECT_FALSE(volume.m_pieces[4].reflection.IsEmpty());
    EXPECT_FALSE(volume.m_pieces[10].picture.IsEmpty());
}

// The same module fails for the board and serves for the flat pieces, so a failure in one role
// must not be remembered for the next.
TEST_F(SkinLoaderTest, EachRoleFallsBackOnItsOwn)
{
    Write("skin01.dll", m_default);
    Write("pieces.dll", WithoutText(m_default, "BOARD"));
    BoardSkin board;
    PlainSkin plain;
    VolumeSkin volume;
    SkinLoader loader = Loader();
    EXPECT_TRUE(loader.LoadBoard("pieces.dll", board));
    EXPECT_TRUE(loader.LoadPlain("pieces.dll", plain));
    EXPECT_TRUE(loader.LoadVolume("gone.dll", volume));
    // Two reports for three loads, in the order of the calls: LoadPlain found its text in
    // pieces.dll and adds none.
    EXPECT_EQ(m_reports, (std::vector<Report>{{SkinFolder::TEXT_MISSING, "pieces.dll: no skin text BOARD"},
                                              {SkinFolder::MODULE_MISSING, "Can't find gone.dll"}}));
}

} // namespace
