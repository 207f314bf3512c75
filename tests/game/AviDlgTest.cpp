// The help video dialog on a layout of the tests' own (the program ships
// none): the fixture played to its end, and files it cannot play.

#include "game/AviDlg.h"
#include "platform/res/Resources.h"
#include "tests/game/DialogTestSupport.h"
#include "tests/platform/media/VideoTestSupport.h"
#include "tests/toolkit/TestResources.h"

#include <unistd.h>

#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;
using namespace dialogtest;

// Gives each test a scratch directory and a way to run the dialog modally. The layout is not added
// in SetUp, because one test needs it to be absent; the others call AddLayout themselves.
class AviDlgTest : public DialogTest {
protected:
    static void AddLayout()
    {
        TestResources::AddOnce("AviDlg", [] {
            TestResources::AddSolid("avi_face", 300, 200, 0x303030);
            TestResources::AddText("avidlg", "face avi_face 250 200\r\n");
        });
    }
    void SetUp() override
    {
        DialogTest::SetUp();
        // The process id keeps test programs running at the same time out of each other's files.
        m_dir = fs::temp_directory_path() / ("avidlg-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        fs::remove_all(m_dir);
        DialogTest::TearDown();
    }
    // Runs the dialog to its end and returns its modal result. The script, if given, gets the live
    // dialog, so whatever a test wants to know about its windows must be copied out there.
    int Play(const std::string& file, std::function<void(Scripted<CAviDlg>&)> script = nullptr)
    {
        Scripted<CAviDlg> dialog(std::move(script), file.c_str(), &m_origin, &m_main);
        return dialog.DoModal();
    }
    fs::path m_dir;
};

// First in this file: once a test has added the layout, it stays for the
// rest of the program.
TEST_F(AviDlgTest, WithoutItsLayoutTheMissingResourceIsReported)
{
    // Reached when another test ran first, as with shuffled or repeated runs; the missing resource
    // can then no longer be provoked.
    if (plat::FindProgramResource("TXT", "avidlg"))
        GTEST_SKIP() << "the tests' layout is already there";
    EXPECT_EQ(Play(videotest::FixturePath()), -1);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0], "Cant find resourse avidlg,type TXT");
}

TEST_F(AviDlgTest, PlaysTheVideoCentredToItsEnd)
{
    AddLayout();
    CRect placed;
    const int result = Play(videotest::FixturePath(), [&](Scripted<CAviDlg>& d) {
        // A failed ASSERT leaves only this lambda; placed then keeps its initial value and the
        // comparison after Play still runs.
        CWnd* video = d.GetDlgItem(100);
        ASSERT_NE(video, nullptr);
        EXPECT_TRUE(video->GetStyle() & WS_VISIBLE);
        placed = video->GetRectInParent();
    });
    EXPECT_EQ(result, CAviDlg::RESULT_PLAYED);
    // The client is the face and its one-pixel shadow, 301 x 201.
    const int x = (301 - videotest::FIXTURE_WIDTH) / 2 + 3;
    // Centred with no extra offset, unlike x, which is moved 3 pixels to the right.
    const int y = (201 - videotest::FIXTURE_HEIGHT) / 2;
    EXPECT_EQ(placed, CRect(x, y, x + videotest::FIXTURE_WIDTH, y + videotest::FIXTURE_HEIGHT));
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(AviDlgTest, AFileThatIsNoVideoEndsTheDialogAtOnce)
{
    AddLayout();
    const std::string text = (m_dir / "creds.avi").string();
    videotest::WriteBytes(text, {'n', 'o', ' ', 'v', 'i', 'd', 'e', 'o'});
    for (const std::string& file : {text, (m_dir / "missing.avi").string()}) {
        // Starts as false for each file, so the check below holds both when the script never runs
        // and when it finds no video window.
        bool shown = false;
        EXPECT_EQ(Play(file, [&](Scripted<CAviDlg>& d) { shown = d.GetDlgItem(100) != nullptr; }),
                  CAviDlg::RESULT_NOT_READY)
            << file;
        EXPECT_FALSE(shown);
    }
}

TEST_F(AviDlgTest, DamagedVideosEndTheDialogWithoutHarm)
{
    AddLayout();
    const std::vector<char> whole = videotest::FixtureBytes();
    ASSERT_FALSE(whole.empty());
    // A fixed seed makes the damage the same on each run, so a failure can be repeated from the
    // printed i.
    std::mt19937 random(109);
    const std::string file = (m_dir / "rules.avi").string();
    for (int i = 0; i < 6; ++i) {
        std::vector<char> damaged = whole;
        if (i < 2) {
            // Keeps the first half of the file for i = 0 and the first third for i = 1.
            damaged.resize(whole.size() / (i + 2)); // cut short
        } else {
            // Overwrites up to four bytes anywhere in the file, headers included; the modulo
            // relies on the file not being empty, as asserted above.
            for (int b = 0; b < 4; ++b)
                damaged[random() % damaged.size()] = static_cast<char>(random());
        }
        videotest::WriteBytes(file, damaged);
        const int result = Play(file);
        // Damage may or may not stop playback, so both results pass, but the -1 of a missing
        // layout would fail.
        EXPECT_TRUE(result == CAviDlg::RESULT_PLAYED || result == CAviDlg::RESULT_NOT_READY) << i << ": " << result;
    }
}

} // namespace
