// The skins dialog on a skin folder of its own: the modules of each role,
// stepping through them with wrapping, the preview, and what SKINOK stores.

#include "game/SkinsDlg.h"
#include "tests/game/DialogTestSupport.h"
#include "tests/game/SkinFixture.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace dialogtest;

// The preview's place in the layout "skins" and its size.
const CPoint PREVIEW_AT(333, 148);
constexpr int PREVIEW_W = 363;
constexpr int PREVIEW_H = 121;

// SetUp removes the folder and does not create it again, so a test that calls neither Write nor
// WriteFourModules runs against a folder that does not exist. The process id in the name keeps
// test programs that run at the same time out of each other's files.
class SkinsDlgTest : public DialogTest {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DEFAULT_SKIN();
        DialogTest::SetUp();
        m_root = fs::temp_directory_path() / ("skinsdlg-" + std::to_string(::getpid()));
        // An earlier process with the same id may have left files here, and they would turn up in
        // the module lists.
        fs::remove_all(m_root);
        // The module is read into memory once, and the tests write copies of these bytes under
        // other names or with a text taken out.
        m_default = skintest::ReadFile(skintest::DefaultModulePath());
        m_cwd = fs::current_path();
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even when SetUp was skipped. In that case m_root and m_cwd
        // were not set, so there is no folder to remove and no path to compare.
        if (!m_root.empty()) {
            EXPECT_EQ(fs::current_path(), m_cwd) << "the current folder never changes";
            fs::remove_all(m_root);
        }
        DialogTest::TearDown();
    }
    std::string Folder() const { return (m_root / "skin").string(); }
    void Write(const std::string& name, const std::vector<char>& bytes) const
    {
        skintest::WriteFile(m_root / "skin" / name, bytes);
    }
    // Four modules for the board and the 3D pieces, three for the 2D pieces
    // (noplain.dll lacks them), and a file that is no module.
    void WriteFourModules() const
    {
        Write("skin01.dll", m_default);
        Write("Beta.dll", m_default);
        Write("noplain.dll", skintest::WithoutText(m_default, "PLAIN"));
        Write("junk.dll", {'n', 'o', 't', ' ', 'a', ' ', 'm', 'o', 'd', 'u', 'l', 'e'});
        // A module in a subfolder is listed with its relative path and a backslash, so this file
        // appears as wood\oak.dll.
        Write("wood/oak.dll", m_default);
    }
    // Each call builds a new dialog, which reads the registry afresh; that is how a second Run
    // shows what the first one stored. The script has to click SKINOK or SKINCANCEL, because
    // DoModal returns when the dialog ends.
    int Run(std::function<void(Scripted<CSkinsDlg>&)> script)
    {
        Scripted<CSkinsDlg> dialog(std::move(script), &m_origin, &m_main, m_registry, Folder());
        return dialog.DoModal();
    }
    // The order of the dialog's list is kept, so comparing the result with a vector checks the
    // sorting as well as the contents.
    static std::vector<std::string> Names(const CSkinsDlg& d, SkinRole role)
    {
        std::vector<std::string> names;
        for (const CString& n : d.GetNames(role))
            names.push_back(n.Str());
        return names;
    }
    // A pixel of the preview as it stands on the screen.
    COLORREF PreviewPixel(int x, int y) const
    {
        // Screen position = dialog origin + preview place in the layout + offset in the preview.
        // The tests call this after Run has returned, so it reads the pixels the dialog left in
        // the framebuffer.
        const CPoint p = m_origin + PREVIEW_AT;
        return plat::ColorFromPixel(plat::Screen::Get().Framebuffer().GetPixel(p.x + x, p.y + y) & 0xFFFFFF);
    }

    fs::path m_root;
    fs::path m_cwd;
    std::vector<char> m_default;
};

// The channels are compared one by one, and the limit itself still counts as near: with tolerance
// 6, (10, 10, 10) is near (16, 4, 10) but not (17, 10, 10).
bool Near(COLORREF a, COLORREF b, int tolerance = 6)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

TEST_F(SkinsDlgTest, ListsTheModulesOfEachRoleWithTheStoredOnesCurrent)
{
    WriteFourModules();
    // One role gets a stored name and the board gets none, so the test covers both the stored
    // choice and the default.
    m_registry.SetString("skin\\plain", "wood\\oak.dll");
    Run([&](Scripted<CSkinsDlg>& d) {
        // The list is in alphabetical order, the order UP and DOWN step through. junk.dll is left
        // out because it is no module, whatever its extension says.
        const std::vector<std::string> all = {"Beta.dll", "noplain.dll", "skin01.dll", "wood\\oak.dll"};
        EXPECT_EQ(Names(d, SKIN_BOARD), all);
        EXPECT_EQ(Names(d, SKIN_VOLUME), all);
        EXPECT_EQ(Names(d, SKIN_PLAIN), (std::vector<std::string>{"Beta.dll", "skin01.dll", "wood\\oak.dll"}));
        EXPECT_EQ(d.GetCurrentName(SKIN_BOARD), "skin01.dll"); // the default, found
        EXPECT_EQ(d.GetCurrentName(SKIN_PLAIN), "wood\\oak.dll");
        // With no skindlg value stored, the board's radio button is checked. The ids follow the
        // roles: 2000 board, 2001 2D pieces, 2002 3D pieces.
        EXPECT_EQ(d.GetCheckedId(), 2000);
        Click(d, "SKINCANCEL");
    });
}

TEST_F(SkinsDlgTest, UpAndDownWrapAroundAndSkinOkStoresTheChoices)
{
    WriteFourModules();
    // UP moves forward in the list and DOWN moves back. For the board, Beta is 0, noplain 1,
    // skin01 2 and oak 3, so the clicks give 2, 3, 0, 3, 2, 1. The 2D list has no noplain, so
    // skin01 is 1 of three and the two DOWN clicks give 1, 0, 2.
    const int result = Run([&](Scripted<CSkinsDlg>& d) {
        Click(d, "UP");   // board: skin01 -> wood\oak
        Click(d, "UP");   // wraps to Beta
        Click(d, "DOWN"); // back to wood\oak
        Click(d, "DOWN"); // skin01
        Click(d, "DOWN"); // noplain
        Click(d, "2DPIECES");
        Click(d, "DOWN"); // plain: skin01 -> Beta
        Click(d, "DOWN"); // wraps to wood\oak
        Click(d, "SKINOK");
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(StoredString("skin\\board"), "noplain.dll");
    EXPECT_EQ(StoredString("skin\\plain"), "wood\\oak.dll");
    // This role was never stepped, yet SKINOK stores its current module too.
    EXPECT_EQ(StoredString("skin\\volume"), "skin01.dll");
    EXPECT_EQ(StoredInt("skindlg"), 2001);

    // Opened again: the role last checked and the stored modules.
    Run([&](Scripted<CSkinsDlg>& d) {
        EXPECT_EQ(d.GetCheckedId(), 2001);
        EXPECT_EQ(d.GetCurrentName(SKIN_BOARD), "noplain.dll");
        EXPECT_EQ(d.GetCurrentName(SKIN_PLAIN), "wood\\oak.dll");
        Click(d, "SKINCANCEL");
    });
}

TEST_F(SkinsDlgTest, SkinCancelStoresNothing)
{
    WriteFourModules();
    const int result = Run([&](Scripted<CSkinsDlg>& d) {
        Click(d, "UP");
        Click(d, "3DPIECES");
        Click(d, "UP");
        Click(d, "SKINCANCEL");
    });
    EXPECT_EQ(result, IDCANCEL);
    for (const char* value : {"skin\\board", "skin\\plain", "skin\\volume"})
        EXPECT_EQ(StoredString(value), "<none>") << value;
    EXPECT_EQ(StoredInt("skindlg"), -999);
}

TEST_F(SkinsDlgTest, OneModuleStaysCurrentWhateverIsPressed)
{
    Write("skin01.dll", m_default);
    Run([&](Scripted<CSkinsDlg>& d) {
        // In a list of one, a step either way wraps from index 0 back to index 0.
        for (const char* name : {"UP", "DOWN", "UP"})
            Click(d, name);
        Click(d, "SKINOK");
    });
    EXPECT_EQ(StoredString("skin\\board"), "skin01.dll");
}

TEST_F(SkinsDlgTest, StoredNamesMatchWithoutCaseAndAreStoredAsOnDisk)
{
    WriteFourModules();
    m_registry.SetString("skin\\board", "BETA.DLL");
    m_registry.SetString("skin\\plain", "Wood\\OAK.dll");
    // A stored name that is not found falls back to the first module, Beta.dll, and not to
    // skin01.dll, which is the choice when nothing is stored at all.
    m_registry.SetString("skin\\volume", "gone.dll"); // not found: the first module
    Run([&](Scripted<CSkinsDlg>& d) {
        EXPECT_EQ(d.GetCurrentName(SKIN_BOARD), "Beta.dll");
        EXPECT_EQ(d.GetCurrentName(SKIN_PLAIN), "wood\\oak.dll");
        EXPECT_EQ(d.GetCurrentName(SKIN_VOLUME), "Beta.dll");
        Click(d, "SKINOK");
    });
    // SKINOK writes the name as the folder listing spells it, so the stored BETA.DLL becomes
    // Beta.dll, and the name that was not found is replaced as well.
    EXPECT_EQ(StoredString("skin\\board"), "Beta.dll");
    EXPECT_EQ(StoredString("skin\\plain"), "wood\\oak.dll");
    EXPECT_EQ(StoredString("skin\\volume"), "Beta.dll");
}

TEST_F(SkinsDlgTest, AStoredRoleOutOfRangeReadsAsTheBoard)
{
    WriteFourModules();
    for (int stored : {7, 1999, 2003, -1}) {
        // 1999 and 2003 lie just outside the range 2000 to 2002, and -1 becomes 0xFFFFFFFF as a
        // DWORD. The SKINOK in the script then overwrites the bad number with 2000.
        m_registry.SetInt("skindlg", static_cast<DWORD>(stored));
        Run([&](Scripted<CSkinsDlg>& d) {
            EXPECT_EQ(d.GetCheckedId(), 2000) << stored;
            Click(d, "SKINOK");
        });
        EXPECT_EQ(StoredInt("skindlg"), 2000) << stored;
    }
}

TEST_F(SkinsDlgTest, ARoleWithoutModulesShowsAnEmptyPreviewAndDoesNotStep)
{
    Write("noplain.dll", skintest::WithoutText(m_default, "PLAIN"));
    // The dialog opens on the 2D pieces, the role that noplain.dll cannot serve, so the preview
    // seen after Run is the empty one.
    m_registry.SetInt("skindlg", 2001);
    Run([&](Scripted<CSkinsDlg>& d) {
        EXPECT_TRUE(d.GetNames(SKIN_PLAIN).empty());
        EXPECT_EQ(d.GetCurrentName(SKIN_PLAIN), "");
        // An empty list has no entry to step or wrap to. The current name stays empty, and SKINOK
        // then leaves skin\plain unwritten instead of storing an empty text.
        Click(d, "UP");
        Click(d, "DOWN");
        Click(d, "SKINOK");
    });
    // The empty preview was all background.
    for (const CPoint p : {CPoint(1, 1), CPoint(100, 60), CPoint(PREVIEW_W - 2, PREVIEW_H - 2)})
        EXPECT_TRUE(Near(PreviewPixel(p.x, p.y), CSkinsDlg::PREVIEW_BACKGROUND)) << p.x << "," << p.y;
    EXPECT_EQ(StoredString("skin\\plain"), "<none>");
    // The default skin01.dll is not in this folder, so the board took the first module there is.
    EXPECT_EQ(StoredString("skin\\board"), "noplain.dll");
    EXPECT_EQ(StoredInt("skindlg"), 2001);
}

TEST_F(SkinsDlgTest, WithoutASkinFolderEveryRoleIsEmpty)
{
    // Nothing was written to the folder, so it does not exist. The dialog still opens, takes
    // clicks and ends with IDOK; the checked role is stored, but no module name is.
    const int result = Run([&](Scripted<CSkinsDlg>& d) {
        for (SkinRole role : {SKIN_BOARD, SKIN_PLAIN, SKIN_VOLUME})
            EXPECT_TRUE(d.GetNames(role).empty());
        Click(d, "UP");
        Click(d, "3DPIECES");
        Click(d, "DOWN");
        Click(d, "SKINOK");
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(StoredString("skin\\board"), "<none>");
    EXPECT_EQ(StoredInt("skindlg"), 2002);
}

TEST_F(SkinsDlgTest, PreviewsComposeTheModulesPictures)
{
    Write("skin01.dll", m_default);
    struct Probe {
        const char* radio;
        // For the 2D pieces x is 41 = 14 + 54 / 2, the middle of the first piece.
        CPoint inside;  // a point a piece or the board covers
    };
    // 2D: the White row's first piece fills (14, 28) at width 54; 3D: the
    // White row starts at (10, 30).
    const Probe probes[] = {{"BOARD", CPoint(100, 60)}, {"2DPIECES", CPoint(41, 60)}, {"3DPIECES", CPoint(30, 70)}};
    for (const Probe& probe : probes) {
        Run([&](Scripted<CSkinsDlg>& d) {
            Click(d, probe.radio);
            Click(d, "SKINCANCEL");
            const CJpegImage* preview = d.GetPreview(static_cast<UINT>(d.FindButton(probe.radio, 0)->m_id));
            // ASSERT leaves just the lambda here, so the pixel checks after Run are still made
            // when the preview is null.
            ASSERT_NE(preview, nullptr);
            EXPECT_EQ(preview->GetWidth(), PREVIEW_W);
            EXPECT_EQ(preview->GetHeight(), PREVIEW_H);
        });
        // The wide tolerance makes this check stricter: at least one channel must differ from the
        // background by more than 20, so a faint deviation does not pass for a picture.
        EXPECT_FALSE(Near(PreviewPixel(probe.inside.x, probe.inside.y), CSkinsDlg::PREVIEW_BACKGROUND, 20))
            << probe.radio;
        if (std::string(probe.radio) != "BOARD") { // the pieces leave the bottom corners free
            EXPECT_TRUE(Near(PreviewPixel(PREVIEW_W - 2, PREVIEW_H - 2), CSkinsDlg::PREVIEW_BACKGROUND)) << probe.radio;
        }
    }
    // The streamed operand is evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(m_missing.empty()) << m_missing.front();
}

} // namespace
