// Every settings dialog as it opens over the main window's face, saved as
// build/test-output/dialog-<layout>.png for people to look at.

#include "game/Options.h"
#include "game/PreferencesDlg.h"
#include "game/SearchDlg.h"
#include "game/SecondarySearchDlg.h"
#include "game/SkinsDlg.h"
#include "game/SoundFxDlg.h"
#include "game/VisualFxDlg.h"
#include "tests/game/DialogTestSupport.h"
#include "tests/game/SkinFixture.h"

#include <filesystem>

namespace {

using namespace dialogtest;
using T = TimeControlType;

// The pictures are not compared with anything. A test fails only if a dialog cannot be made, a
// file cannot be saved, or a system message or missing resource that the test checks for was
// collected.
class DialogPicturesTest : public DialogTest {
protected:
    // Opens the dialog without a modal loop, lets everything paint, saves the face area.
    void Picture(CSkinDialog& dialog, const std::string& name)
    {
        // A failure here leaves only this helper; the calling test goes on to its next picture.
        ASSERT_TRUE(dialog.CreateModeless()) << name;
        PumpPending();
        SaveFaceArea("dialog-" + name + ".png");
        dialog.DestroyWindow();
        // Lets the face repaint where the dialog stood, or its remains could show in the next
        // picture.
        PumpPending();
    }
};

TEST_F(DialogPicturesTest, SearchPagesAndPresets)
{
    // One control of each kind: Game is 45 minutes for the whole game, Tournament 40 moves in 120
    // minutes.
    const TimeControl controls[] = {{T::Ply, 2, 0}, {T::Time, 60, 0}, {T::Game, 0, 45}, {T::Tournament, 40, 120}};
    SearchSettings secondary(TimeControl(T::Game, 0, 30), 1);
    for (int page = 0; page < 4; ++page) {
        SearchSettings primary(controls[page], 0);
        // The dialog gets pointers to both records, so they are declared before it and outlive it.
        CSearchDlg dialog(&m_main, &m_origin, &primary, &secondary);
        Picture(dialog, "search" + std::to_string(page + 1));
    }
    const TimeControl seconds[] = {{T::None, 0, 0}, {T::Game, 0, 30}, {T::Tournament, 20, 60}};
    for (int page = 0; page < 3; ++page) {
        SearchSettings record(seconds[page], 1);
        CSecondarySearchDlg dialog(&m_main, &m_origin, &record);
        Picture(dialog, "secondary" + std::to_string(page + 1));
    }
    CSkinDialog presets("aipresets", &m_origin, &m_main, FALSE, 1);
    Picture(presets, "aipresets");
    // The text after << is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(m_messages.empty()) << m_messages.front();
    EXPECT_TRUE(m_missing.empty()) << m_missing.front();
}

TEST_F(DialogPicturesTest, SkinsWithTheirPreviews)
{
    const std::string folder = std::filesystem::path(skintest::DefaultModulePath()).parent_path().string();
    // GTEST_SKIP returns at once, so a build without the skin module reports a skip and not a
    // failure.
    if (skintest::DefaultModulePath().empty() || !std::filesystem::exists(skintest::DefaultModulePath()))
        GTEST_SKIP() << "the default skin module is not built";
    const struct {
        int role;
        const char* name;
    } roles[] = {{2000, "skins"}, {2001, "skins-2d"}, {2002, "skins-3d"}};
    for (const auto& r : roles) {
        // Stored before the dialog is made, since the role reaches it only through the registry.
        m_registry.SetInt("skindlg", static_cast<DWORD>(r.role));
        CSkinsDlg dialog(&m_origin, &m_main, m_registry, folder);
        Picture(dialog, r.name);
    }
    EXPECT_TRUE(m_missing.empty()) << m_missing.front();
}

TEST_F(DialogPicturesTest, PreferencesSoundAndVisualEffects)
{
    // A mix of set and cleared flags, so both states appear in the picture.
    int flags[PREF_COUNT] = {1, 1, 0, 1, 1, 0, 1, 1, 0};
    CPreferencesDlg preferences(&m_origin, flags, &m_main);
    Picture(preferences, "preferences");

    // Must outlive the sound dialog, which is given its address.
    Options options(m_registry);
    CSoundFxDlg sound(options.m_folder, &options, &m_origin, &m_main);
    Picture(sound, "soundfx");

    m_registry.SetInt("visualfx/stretch", 0);
    CVisualFxDlg visual(&m_origin, &m_main, m_registry);
    Picture(visual, "visualfx");
    EXPECT_TRUE(m_messages.empty()) << m_messages.front();
    EXPECT_TRUE(m_missing.empty()) << m_missing.front();
}

} // namespace
