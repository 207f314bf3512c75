// The board view loading its skin: the modules the settings name, the
// default module standing in for one that cannot serve, the boxes that say
// so, and the view refused only when a part has no skin at all.

#include "tests/game/ViewFixture.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

using skintest::Patched;
using skintest::WithoutText;
using viewtest::GameViewTest;

// Each test fills a temporary folder with skin modules made from the default module's bytes, whole
// or patched, points Display at that folder and builds a view on the fixture's frame. Settings
// written before Make() name the module of a part, while LoadSkins() changes the modules of a view
// that already exists. The outcome is read from the view's sprites, outline and motion, and from
// two message lists: the system box's and the frame's. The folder starts empty, so the fallback
// works only in a test that has written skin01.dll.
class DisplaySkins : public GameViewTest {
protected:
    void SetUp() override
    {
        GameViewTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked here
        // too. m_folder then stays empty, which TearDown relies on.
        if (IsSkipped())
            return;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep test programs that run at the same time out of
        // each other's folders.
        m_folder = std::filesystem::temp_directory_path() /
                   (std::string("display-skins-") + std::to_string(::getpid()) + "-" + test->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        m_default = skintest::ReadFile(skintest::DefaultModulePath());
        Display::SetSkinFolder(m_folder.string());
    }
    void TearDown() override
    {
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder);
        GameViewTest::TearDown();
    }
    void Write(const std::string& name, const std::vector<char>& bytes)
    {
        skintest::WriteFile(m_folder / name, bytes);
    }
    // The view picks its modules while it is created, so files and settings must be in place
    // before this call. Null means the view was refused; one that never got a window is deleted
    // here.
    Display* Make()
    {
        auto* display = new Display;
        if (display->CreateFromLayout(&m_frame, &m_context, viewtest::DISPLAY_LINE, CPoint()))
            return display;
        if (!display->m_hWnd)
            delete display;
        return nullptr;
    }

    std::filesystem::path m_folder;
    std::vector<char> m_default;
};

TEST_F(DisplaySkins, WithoutSettingsEveryPartComesFromTheDefaultModule)
{
    Write("skin01.dll", m_default);
    Display* display = Make();
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(display->HasSkin());
    EXPECT_TRUE(m_systemMessages.empty());
    EXPECT_TRUE(m_missing.empty());
    CRect client;
    display->GetClientRect(&client);
    // The 2D board is 480 by 480, from 20 to 500, which leaves a margin of 20 on each side of the
    // 520 client.
    EXPECT_EQ(client.Size(), CSize(520, 520));
    EXPECT_EQ(display->Get2DRect(), CRect(20, 20, 500, 500));
    // The motion runs from the far scale to the near one; the module's text holds them the other
    // way round, as "1.0 0.5975".
    EXPECT_DOUBLE_EQ(display->GetMotion().GetStart(), 0.5975);
    EXPECT_DOUBLE_EQ(display->GetMotion().GetEnd(), 1.0);
    EXPECT_DOUBLE_EQ(display->GetPieceScaleFar(), 0.7767);
    EXPECT_EQ(display->GetPieceSprite(Piece(Knight, White))->GetName().Str(), "wknight");
    EXPECT_EQ(display->GetPieceSprite(Piece(King, Black))->GetName().Str(), "bking");
    // An empty square and the invalid piece have no sprite, so callers must expect null.
    EXPECT_EQ(display->GetPieceSprite(Piece()), nullptr);
    EXPECT_EQ(display->GetPieceSprite(Piece::InvalidPiece), nullptr);
    // The outline of "BOARD" line 3.
    CRect box;
    display->GetOutline().GetRgnBox(&box);
    EXPECT_EQ(box, CRect(9, 89, 511, 445));
}

TEST_F(DisplaySkins, AMissingModuleIsReportedOnceAndOnlyItsPartFallsBack)
{
    Write("skin01.dll", m_default);
    // A board module whose pieces differ from the default's: its knight is
    // named otherwise.
    Write("other.dll", Patched(m_default, "wknight WVHORSE", "wknigXt WVHORSE"));
    // Board and volume share a module that exists and only plain names a missing one. The knight's
    // altered name below therefore shows that the fallback for plain left the volume part alone.
    Settings().SetString("skin\\board", "other.dll");
    Settings().SetString("skin\\plain", "gone.dll");
    Settings().SetString("skin\\volume", "other.dll");
    Display* display = Make();
    ASSERT_NE(display, nullptr);
    // Before the view has its window the system box says so.
    EXPECT_EQ(m_systemMessages, (std::vector<std::string>{"Can't find gone.dll"}));
    EXPECT_TRUE(m_frame.m_messages.empty());
    EXPECT_EQ(display->GetPieceSprite(Piece(Knight, White))->GetName().Str(), "wknigXt");

    // Once it has one, the fading game message does.
    m_systemMessages.clear();
    // Now the third module is the missing one, and the piece sprites follow it.
    display->LoadSkins("other.dll", "other.dll", "gone2.dll");
    EXPECT_EQ(m_frame.m_messages, (std::vector<std::string>{"Can't find gone2.dll"}));
    EXPECT_TRUE(m_systemMessages.empty());
    // The 3D pieces come from the default module, which names the knight
    // as usual.
    EXPECT_EQ(display->GetPieceSprite(Piece(Knight, White))->GetName().Str(), "wknight");
    EXPECT_TRUE(display->HasSkin());
}

TEST_F(DisplaySkins, ABoardModuleWithoutItsTextShowsTheSystemsErrorAndFallsBack)
{
    Write("skin01.dll", m_default);
    Write("pieces.dll", WithoutText(m_default, "BOARD"));
    Settings().SetString("skin\\board", "pieces.dll");
    Display* display = Make();
    ASSERT_NE(display, nullptr);
    ASSERT_EQ(m_systemMessages.size(), 1u);
    // A missing BOARD text is reported by the system's error text alone, without the module's
    // name, unlike the missing PLAIN text in the next test.
    EXPECT_EQ(m_systemMessages[0], std::strerror(ENOENT));
    EXPECT_TRUE(display->HasSkin());
}

TEST_F(DisplaySkins, AModuleWhoseTextCannotServeIsNamedAndReplaced)
{
    Write("skin01.dll", m_default);
    // The near scale becomes 0.5, below the far scale of 0.5975, so the text is found but breaks
    // near > far. The replacement has the same length, which leaves the rest of the module's bytes
    // where they were.
    Write("bad.dll", Patched(m_default, "1.0 0.5975", "0.5 0.5975"));
    Write("flat.dll", WithoutText(m_default, "PLAIN"));
    Settings().SetString("skin\\board", "bad.dll");
    Settings().SetString("skin\\plain", "flat.dll");
    Display* display = Make();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(m_systemMessages, (std::vector<std::string>{"bad.dll: BOARD line 1: the scales must satisfy near > far > 0",
                                                          "flat.dll: no skin text PLAIN"}));
    // The near scale is the default module's 1.0, not the 0.5 of bad.dll.
    EXPECT_DOUBLE_EQ(display->GetMotion().GetEnd(), 1.0);
}

TEST_F(DisplaySkins, WithNoModuleAtAllTheViewIsRefused)
{
    Display* display = Make();
    EXPECT_EQ(display, nullptr);
    // Each of the three parts tries skin01.dll by itself and gives two messages, hence six. All go
    // to the system box because the view has no window yet.
    EXPECT_EQ(m_systemMessages,
              (std::vector<std::string>{"Can't find skin01.dll", "Can't load skin01.dll", "Can't find skin01.dll",
                                        "Can't load skin01.dll", "Can't find skin01.dll", "Can't load skin01.dll"}));
}

TEST_F(DisplaySkins, AFailedReloadKeepsTheSkinAndAnotherSkinReplacesIt)
{
    Write("skin01.dll", m_default);
    Display* display = Make();
    ASSERT_NE(display, nullptr);
    // With the default module gone as well, the reload below has nothing to fall back on.
    std::filesystem::remove(m_folder / "skin01.dll");
    display->LoadSkins("gone.dll", "gone.dll", "gone.dll");
    EXPECT_TRUE(display->HasSkin());
    EXPECT_EQ(display->GetPieceSprite(Piece(Queen, White))->GetName().Str(), "wqueen");
    // One "Can't find" for each part, shown by the frame since the view has its window by now.
    EXPECT_EQ(m_frame.m_messages.size(), 3u);
    EXPECT_EQ(m_systemMessages.size(), 3u); // "Can't load skin01.dll", always in the system box

    // Another skin: a moved outline and renamed pieces.
    Write("wood.dll", Patched(Patched(m_default, "outline 70 89", "outline 71 88"), "wqueen WV", "wqueeN WV"));
    // skin01.dll is still missing, so a successful load here owes nothing to the default module.
    display->LoadSkins("wood.dll", "wood.dll", "wood.dll");
    CRect box;
    display->GetOutline().GetRgnBox(&box);
    // The second outline number is the top edge: 89 in the default skin, 88 in this one.
    EXPECT_EQ(box.top, 88);
    EXPECT_EQ(display->GetPieceSprite(Piece(Queen, White))->GetName().Str(), "wqueeN");
}

TEST_F(DisplaySkins, TheStretchEffectRebuildsTheRowCopies)
{
    Write("skin01.dll", m_default);
    Display* display = Make();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->GetStretchMode(), IPL_INTER_SUPER);
    CPieceSprite* king = display->GetPieceSprite(Piece(King, White));
    // Held by value, because the reload rebuilds the row copies and the old pixels are needed for
    // the comparison.
    const CJpegImage before = king->GetScaled3D(0);
    Settings().SetInt("visualfx/stretch", 0);
    display->LoadVisualFx(TRUE);
    EXPECT_EQ(display->GetStretchMode(), IPL_INTER_LINEAR);
    EXPECT_EQ(king->GetStretchMode(), IPL_INTER_LINEAR);
    const CJpegImage& after = king->GetScaled3D(0);
    // The byte comparison below runs over both images with one length, so a difference in size has
    // to stop the test first.
    ASSERT_EQ(after.GetSize(), before.GetSize());
    // Row 0 at far + (near - far) / 16.
    const double s = 0.7767 + (1.0 - 0.7767) / 16;
    // s is about 0.7907, the middle of the first of eight equal steps from far to near. The cast
    // drops the fraction: a picture 100 wide would give 79.
    EXPECT_EQ(after.GetWidth(), static_cast<int>(king->Get3D().GetWidth() * s));
    const std::size_t bytes = static_cast<std::size_t>(after.GetPitch()) * static_cast<std::size_t>(after.GetHeight());
    EXPECT_FALSE(std::equal(after.GetPixels(), after.GetPixels() + bytes, before.GetPixels()));
    // Near rows are drawn larger.
    EXPECT_GT(king->GetScaled3D(7).GetHeight(), king->GetScaled3D(0).GetHeight());
}

} // namespace
