// The preferences, sound-effects and visual-effects dialogs, and the folder
// chooser the sound effects start.

#include "game/BrowseForFolder.h"
#include "game/Options.h"
#include "game/PreferencesDlg.h"
#include "game/SoundFxDlg.h"
#include "game/VisualFxDlg.h"
#include "platform/app/FolderList.h"
#include "tests/game/DialogTestSupport.h"
#include "tests/toolkit/TestResources.h"

#include <unistd.h>

#include <array>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace dialogtest;

using Flags = std::array<int, PREF_COUNT>;

class SettingsDlgTest : public DialogTest {
protected:
    int RunPreferences(Flags& flags, std::function<void(Scripted<CPreferencesDlg>&)> script)
    {
        Scripted<CPreferencesDlg> dialog(std::move(script), &m_origin, flags.data(), &m_main);
        return dialog.DoModal();
    }
};

TEST_F(SettingsDlgTest, PreferencesShowFiveFlagsByTheirBoxes)
{
    Flags flags = {1, 1, 1, 0, 1, 0, 7, 1, 0};
    RunPreferences(flags, [&](Scripted<CPreferencesDlg>& d) {
        // Box id - 2001 is the flag: 2003 Can Resign ... 2007 Show Comp. Move.
        EXPECT_EQ(d.GetCheck(2003), 1);
        EXPECT_EQ(d.GetCheck(2004), 0);
        EXPECT_EQ(d.GetCheck(2005), 1);
        EXPECT_EQ(d.GetCheck(2006), 0);
        EXPECT_EQ(d.GetCheck(2007), 1); // any nonzero flag shows checked
        Click(d, "PREF_CANCEL");
    });
}

TEST_F(SettingsDlgTest, PreferencesCancelClearsOnlyCanResign)
{
    Flags flags = {1, 1, 1, 0, 1, 0, 1, 1, 0};
    const int result = RunPreferences(flags, [&](Scripted<CPreferencesDlg>& d) {
        Click(d, "CHECK_BOX_4"); // toggled, then cancelled
        Click(d, "PREF_CANCEL");
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(flags, (Flags{1, 1, 0, 0, 1, 0, 1, 1, 0}));
}

TEST_F(SettingsDlgTest, PreferencesOkTakesTheBoxes)
{
    Flags flags = {1, 0, 1, 0, 1, 0, 1, 0, 1};
    const int result = RunPreferences(flags, [&](Scripted<CPreferencesDlg>& d) {
        Click(d, "CHECK_BOX_1"); // 2007 Show Comp. Move: off
        Click(d, "CHECK_BOX_2"); // 2003 Can Resign: shown on, now off
        Click(d, "CHECK_BOX_3"); // 2004 Use Book: on
        Click(d, "PREF_OK");
    });
    EXPECT_EQ(result, IDOK);
    // Flags 0, 1, 7 and 8 have no box and stay as they were.
    EXPECT_EQ(flags, (Flags{1, 0, 0, 1, 1, 0, 0, 0, 1}));
}

TEST_F(SettingsDlgTest, PreferencesBoxesMissingFromTheLayoutKeepTheirFlags)
{
    // A layout of two of the boxes, in another order, with a push button
    // that has a box's id.
    TestResources::AddOnce("PreferencesFew", [] {
        TestResources::AddText("preferences_few", "face PREFERENCES1 0 0\r\n"
                                                  "jbut check CHECK_BOX_1 2006 236 150\r\n"
                                                  "jbut check CHECK_BOX_2 2004 236 200\r\n"
                                                  "jbut PREF_OK 2008 255 500\r\n"
                                                  "jbut PREF_CANCEL 2005 415 500\r\n");
    });
    Flags flags = {0, 0, 1, 1, 1, 1, 1, 0, 0};
    const int result = RunPreferences(flags, [&](Scripted<CPreferencesDlg>& d) {
        ASSERT_TRUE(d.LoadLayout("preferences_few"));
        d.SetCheck(2006, 0);
        d.SetCheck(2004, 0);
        Click(d, "PREF_OK");
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(flags, (Flags{0, 0, 0, 0, 1, 0, 1, 0, 0}));
}

TEST_F(SettingsDlgTest, SoundFxShowsItsFlagsAndTheTypedFolderReachesTheCaller)
{
    Options options(m_registry);
    options.m_flags[PREF_BEEP_AFTER_MOVE] = 0;
    options.m_flags[PREF_MP3_MUSIC] = 1;
    Scripted<CSoundFxDlg> dialog(
        [&](Scripted<CSoundFxDlg>& d) {
            EXPECT_EQ(d.GetCheck(CSoundFxDlg::BEEP_BOX), 0);
            EXPECT_EQ(d.GetCheck(CSoundFxDlg::MUSIC_BOX), 1);
            EXPECT_EQ(d.GetCheck(CSoundFxDlg::SPEECH_BOX), -1); // no box in the layout
            CString shown;
            d.GetEditText("FOLDER", shown);
            EXPECT_EQ(shown, "MP3\\GUITAR\\");
            Click(d, "CHECK_BOX_1");
            Click(d, "CHECK_BOX_3");
            // Into the edit FOLDER, to its end, and a sub-folder typed on.
            ClickAt(m_origin, 490, 312);
            plat::InjectKeyPress(VK_END);
            plat::InjectText("SLOW\\");
            Click(d, "PREF_OK");
        },
        "MP3\\GUITAR\\", &options, &m_origin, &m_main);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The caller reads the boxes and the folder after the dialog has ended.
    EXPECT_EQ(dialog.GetCheck(CSoundFxDlg::BEEP_BOX), 1);
    EXPECT_EQ(dialog.GetCheck(CSoundFxDlg::MUSIC_BOX), 0);
    EXPECT_EQ(dialog.GetFolder(), "MP3\\GUITAR\\SLOW\\");
    EXPECT_EQ(options.m_flags[PREF_BEEP_AFTER_MOVE], 0) << "the dialog itself changes nothing";
}

TEST_F(SettingsDlgTest, SoundFxPathChoosesTheFolderThroughTheChooser)
{
    const fs::path root = fs::temp_directory_path() / ("soundfx-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "music" / "jazz");
    const fs::path cwd = fs::current_path();
    Options options(m_registry);
    const CString start = plat::FolderList::Shown(root / "music");
    Scripted<CSoundFxDlg> dialog(
        [&](Scripted<CSoundFxDlg>& d) {
            Click(d, "PATH");
            // In the chooser, on the start folder: [..], then [jazz]; OK.
            plat::InjectKeyPress(VK_DOWN);
            plat::InjectKeyPress(VK_DOWN);
            plat::InjectKeyPress(VK_TAB);
            plat::InjectKeyPress(VK_RETURN);
            // The chooser's choice is in the edit: PREF_OK takes it.
            Click(d, "PREF_OK");
        },
        start, &options, &m_origin, &m_main);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetFolder(), plat::FolderList::Shown(root / "music" / "jazz") + "/");
    EXPECT_EQ(fs::current_path(), cwd);
    fs::remove_all(root);
}

TEST_F(SettingsDlgTest, SoundFxPathCancelledKeepsTheFolder)
{
    Options options(m_registry);
    Scripted<CSoundFxDlg> dialog(
        [&](Scripted<CSoundFxDlg>& d) {
            Click(d, "PATH");
            plat::InjectKeyPress(VK_ESCAPE);
            Click(d, "PREF_OK");
        },
        "MP3\\GUITAR\\", &options, &m_origin, &m_main);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetFolder(), "MP3\\GUITAR\\");
}

TEST_F(SettingsDlgTest, VisualFxReadsAndWritesItsValues)
{
    m_registry.SetInt("visualfx/reflect", 0);
    m_registry.SetInt("visualfx/compmove", 0);
    m_registry.SetInt("visualfx/butfade", 0);
    Scripted<CVisualFxDlg> dialog(
        [&](Scripted<CVisualFxDlg>& d) {
            EXPECT_EQ(d.GetCheck(2001), 1); // not stored: on
            EXPECT_EQ(d.GetCheck(2002), 0);
            EXPECT_EQ(d.GetCheck(2003), 1);
            EXPECT_EQ(d.GetCheck(2004), 0);
            Click(d, "CHECK_BOX_1"); // shadow off
            Click(d, "CHECK_BOX_4"); // comp. move on
            Click(d, "PREF_OK");
        },
        &m_origin, &m_main, m_registry);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(StoredInt("visualfx/shadow"), 0);
    EXPECT_EQ(StoredInt("visualfx/reflect"), 0);
    EXPECT_EQ(StoredInt("visualfx/stretch"), 1);
    EXPECT_EQ(StoredInt("visualfx/compmove"), 1);
    // The layout has no box for the buttons' glow: its value stays as stored.
    EXPECT_EQ(StoredInt("visualfx/butfade"), 0);
}

TEST_F(SettingsDlgTest, VisualFxCancelWritesNothing)
{
    Scripted<CVisualFxDlg> dialog(
        [&](Scripted<CVisualFxDlg>& d) {
            Click(d, "CHECK_BOX_2");
            Click(d, "PREF_CANCEL");
        },
        &m_origin, &m_main, m_registry);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    for (const char* value : CVisualFxDlg::VALUES)
        EXPECT_EQ(StoredInt(value), -999) << value;
}

TEST(BrowseForFolder, StartFolderAndChosenPath)
{
    const fs::path cwd = fs::current_path();
    const CString base = plat::FolderList::Shown(cwd);
    // A relative folder is below the current directory, either separator.
    EXPECT_EQ(BrowseStartFolder("MP3\\GUITAR\\"), base + "/MP3/GUITAR");
    EXPECT_EQ(BrowseStartFolder("a/b"), base + "/a/b");
    EXPECT_EQ(BrowseStartFolder("/srv/music"), "/srv/music");
    EXPECT_EQ(BrowseStartFolder(""), base);
    // A chosen path gets one separator at its end; the root has one already.
    EXPECT_EQ(WithTrailingSeparator("/home/me/music"), "/home/me/music/");
    EXPECT_EQ(WithTrailingSeparator("/home/me/music/"), "/home/me/music/");
    EXPECT_EQ(WithTrailingSeparator("/"), "/");
}

} // namespace
