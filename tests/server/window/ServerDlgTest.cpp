/*
 * Opens the server's main window modally, plays scripted clicks and checks both the result of
 * DoModal and the rating file left on disk. ScriptServerDlg runs its script at the end of
 * OnInitDialog, and the clicks are posted, so they wait until the modal loop takes them in order.
 * ServerDlgTest moves into a fresh temporary folder before the window is built and goes back
 * afterwards.
 */
#include "server/window/ServerDlg.h"
#include "server/window/ServerView.h"

#include "server/window/SkinButton.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

// The main window with a script run once it is open.
class ScriptServerDlg : public CServerDlg {
public:
    explicit ScriptServerDlg(std::function<void(ScriptServerDlg&)> script)
        : CServerDlg(&m_origin, nullptr), m_script(std::move(script))
    {
    }
    BOOL OnInitDialog() override
    {
        // The base class goes first, because the script looks up the view and the buttons.
        CServerDlg::OnInitDialog();
        m_script(*this);
        return TRUE;
    }
    void PostClick(const char* name)
    {
        srv::CSkinButton* b = FindButton(name, 0);
        ASSERT_NE(b, nullptr) << name;
        PostMessage(WM_COMMAND, static_cast<WPARAM>(b->m_id), reinterpret_cast<LPARAM>(b->m_hWnd));
    }

    CPoint m_origin{0, 0};
    std::function<void(ScriptServerDlg&)> m_script;
};

// The window's server keeps its files in the current folder: each test runs
// in a folder of its own.
class ServerDlgTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        m_start = std::filesystem::current_path();
        // mkdtemp writes the final name over the X's, so this has to be a writable array.
        char tmpl[] = "/tmp/server-dlg-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_folder = tmpl;
        std::filesystem::current_path(m_folder);
    }
    void TearDown() override
    {
        // The process leaves the folder before it is deleted, so the current path never names a
        // removed folder.
        std::filesystem::current_path(m_start);
        std::filesystem::remove_all(m_folder);
        UiTest::TearDown();
    }
    std::string ReadRating()
    {
        std::ifstream f(m_folder + "/rating", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    std::filesystem::path m_start;
    std::string m_folder;
};

TEST_F(ServerDlgTest, HistoryThenExitSavesTheRatingAndEndsWithOk)
{
    {
        std::ofstream f(m_folder + "/rating", std::ios::binary);
        f << "a=1=secret\r\nb=5=other\r\n";
    }
    ScriptServerDlg dialog([&](ScriptServerDlg& d) {
        ASSERT_NE(d.GetServerView(), nullptr);
        d.PostClick("HISTORY");
        d.PostClick("EXIT");
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const std::string saved = ReadRating();
    // Only name and score are compared, since the password field is rewritten on saving.
    EXPECT_NE(saved.find("b=5="), std::string::npos);
    EXPECT_EQ(saved.find("secret"), std::string::npos);
}

TEST_F(ServerDlgTest, EscapeAfterHistoryAndMinimisingStillKeepsTheRating)
{
    {
        std::ofstream f(m_folder + "/rating", std::ios::binary);
        f << "a=1=secret\r\n";
    }
    ScriptServerDlg dialog([&](ScriptServerDlg& d) {
        d.PostClick("HISTORY");
        d.PostClick("MIN");
        // Runs after the clicks: the queue keeps their order.
        d.PostMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The view is gone once the modal loop ends, so the file is the evidence left to check.
    EXPECT_EQ(dialog.GetServerView(), nullptr);
    EXPECT_EQ(ReadRating().find("secret"), std::string::npos);
}

} // namespace
