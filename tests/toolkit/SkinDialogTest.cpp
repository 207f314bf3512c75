/*
 * Runs CSkinDialog modally and modelessly on the test screen and checks what it returns, draws and
 * still answers afterwards. Layouts are TXT resources registered once for the suite. A script run
 * from OnInitDialog queues clicks, keys or commands, and the modal loop delivers them in that
 * order once it starts, so a script that should finish must end with something that closes the
 * dialog. The fixture collects system messages and missing picture names, which lets the failure
 * cases be checked by their text.
 */
#include "toolkit/SkinButton.h"
#include "toolkit/SkinDialog.h"
#include "toolkit/SkinStatic.h"
#include "toolkit/SystemMessage.h"

#include "platform/ui/Input.h"
#include "tests/toolkit/TestResources.h"
#include "tests/toolkit/ViewTestSupport.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A dialog whose OnInitDialog runs a script (queueing clicks or commands for
// the modal loop) and that records what reaches OnButton.
class ScriptDialog : public CSkinDialog {
public:
    ScriptDialog(const char* layout, std::function<void(ScriptDialog&)> script, CPoint position = CPoint(0, 0))
        : CSkinDialog(layout, &position, nullptr, FALSE, 1), m_script(std::move(script))
    {
    }
    // The script runs after the base initialisation and before the modal loop takes messages, so
    // whatever it posts waits in the queue until the loop starts.
    BOOL OnInitDialog() override
    {
        CSkinDialog::OnInitDialog();
        // A null script is allowed; the tests whose dialog is expected not to open pass one.
        if (m_script)
            m_script(*this);
        return TRUE;
    }
    // Records first and decides second, so claimed clicks are logged too. FALSE leaves the click
    // to the dialog's default handling, TRUE stops that handling.
    BOOL OnButton(const CString& name, UINT id) override
    {
        m_calls.emplace_back(name.Str(), id);
        return m_claim;
    }
    // Posts the click of the layout button name, as the button itself reports it.
    void PostClick(const char* name)
    {
        CSkinButton* b = FindButton(name, 0);
        // The assertion returns from PostClick only: a wrong name fails the test and posts
        // nothing, but the rest of the script still runs.
        ASSERT_NE(b, nullptr) << name;
        // The id fills the low word and leaves the high word zero, as a plain click notification
        // has it. The handle in lParam matters: a command with another handle or none is not taken
        // for a layout button's click.
        PostMessage(WM_COMMAND, static_cast<WPARAM>(b->m_id), reinterpret_cast<LPARAM>(b->m_hWnd));
    }

    std::function<void(ScriptDialog&)> m_script;
    // Name and id of each OnButton call, in order of arrival.
    std::vector<std::pair<std::string, UINT>> m_calls;
    // Read when the click arrives, not when it is posted, so a script may set it at any point.
    BOOL m_claim = FALSE;
};

class SkinDialogTest : public ViewTest {
protected:
    // A button loads two pictures, its name and the name with an underscore appended, so both are
    // registered for each one. The jbutd button sd_m gets a third, ending in D.
    static void SetUpTestSuite()
    {
        TestResources::AddOnce("SkinDialog", [] {
            TestResources::AddSourceFile("TXT", "EXIT", "layouts/chess/exit.txt");
            for (const char* p : {"exitdlg", "ok_exit", "ok_exit_", "cancel_exit", "cancel_exit_"})
                TestResources::AddSourceFile("JPEG", p, std::string("ui/chess/") + p + ".jpg");
            TestResources::AddSolid("sd_face", 400, 300, 0x808080);
            for (const char* b : {"sd_a", "sd_b", "sd_c", "sd_d", "SOK", "load_cancel", "sd_m"}) {
                TestResources::AddSolid(b, 20, 10, 0xFF0000);
                TestResources::AddSolid((std::string(b) + "_").c_str(), 20, 10, 0x0000FF);
            }
            TestResources::AddSolid("sd_mD", 20, 10, 0x00FF00);
            // Button lines hold an optional radio or check word, then name, id, x and y within the
            // face. The sd_b line has an extra space that parsing must skip, and sd_missing has no
            // pictures on purpose.
            TestResources::AddText("sd_buttons", "face sd_face 10 20\r\n"
                                                 "jbut SOK 2000 0 0\r\n"
                                                 "jbut load_cancel 2007 30 0\r\n"
                                                 "jbut radio sd_a 2002 0 20\r\n"
                                                 "jbut  radio sd_b 2003 30 20\r\n"
                                                 "jbut check sd_c 2004 0 40\r\n"
                                                 "jbutd check sd_m 2005 30 40\r\n"
                                                 "jbut sd_d 2006 60 0\r\n"
                                                 "jbut sd_missing 2008 60 20\r\n"
                                                 "static msg 100 100 300 120 45 255 0\r\n"
                                                 "view some words here\r\n");
            // This layout exists but names a face that is never registered, which takes loading
            // one step further than an absent layout does.
            TestResources::AddText("sd_noface", "face sd_nothing 0 0\r\n");
        });
    }
    // Both handlers capture this fixture, so they must not stay installed beyond the test.
    void SetUp() override
    {
        ViewTest::SetUp();
        SetSystemMessageHandler([this](const CString& text) { m_messages.push_back(text.Str()); });
        CJpegImage::SetMissingResourceHandler([this](const CString& name) { m_missing.push_back(name.Str()); });
    }
    // The handlers go first, because they point into a fixture that is destroyed after this call.
    void TearDown() override
    {
        SetSystemMessageHandler(nullptr);
        CJpegImage::SetMissingResourceHandler(nullptr);
        ViewTest::TearDown();
    }
    std::vector<std::string> m_messages;
    std::vector<std::string> m_missing;
};

TEST_F(SkinDialogTest, ExitLayoutButtonsEndTheDialogByName)
{
    // Face EXITDLG (340 x 160) at (238, 215); OK_EXIT at (25, 104), CANCEL_EXIT at (185, 104).
    struct Case {
        // Screen coordinates of the click, five pixels inside the button: for OK_EXIT that is
        // (268, 324).
        int x, y, result;
    } const cases[] = {{238 + 25 + 5, 215 + 104 + 5, IDOK}, {238 + 185 + 5, 215 + 104 + 5, IDCANCEL}};
    for (const Case& c : cases) {
        ScriptDialog dialog("exit", [&](ScriptDialog& d) {
            // The window is one pixel wider and higher than the 340 x 160 face; the extra column
            // and row carry the shadow.
            EXPECT_EQ(d.GetWindowRectangle(), CRect(238, 215, 238 + 341, 215 + 161));
            plat::InjectClick(c.x, c.y);
        });
        EXPECT_EQ(dialog.DoModal(), c.result);
        ASSERT_EQ(dialog.m_calls.size(), 1u);
        // The hook sees the layout ids 2000 and 2001 while DoModal gives IDOK or IDCANCEL, so the
        // result does not come from the id.
        EXPECT_EQ(dialog.m_calls[0].second, c.result == IDOK ? 2000u : 2001u);
    }
}

TEST_F(SkinDialogTest, ExitDialogDrawsFaceAndShadowInsideItsOutline)
{
    // The popup is removed and the screen made white before the dialog is created. Pixels the
    // dialog leaves out then stay white and cannot be confused with its black shadow.
    m_parent.DestroyWindow();
    plat::Screen::Get().Framebuffer().Fill(0xFFFFFF);
    CPoint position(0, 0);
    CSkinDialog dialog("exit", &position, nullptr, TRUE, 1);
    ASSERT_TRUE(dialog.CreateModeless());
    // Lets the pending paint happen before pixels are read.
    PumpPending();
    CJpegImage face;
    ASSERT_TRUE(face.LoadFromResource("exitdlg"));
    const std::uint8_t* px = face.GetPixels(); // BGR, the face's top-left pixel
    EXPECT_TRUE(Near(ScreenPixel(238, 215), RGB(px[2], px[1], px[0])));
    // The shadow strips are black; the corners the outline leaves out keep
    // what was there.
    EXPECT_EQ(ScreenPixel(238 + 340, 215 + 1), RGB(0, 0, 0));
    // The bottom strip starts one pixel in from the left, as the right strip starts one pixel
    // down, which leaves the two corners checked below untouched.
    EXPECT_EQ(ScreenPixel(238 + 1, 215 + 160), RGB(0, 0, 0));
    EXPECT_EQ(ScreenPixel(238 + 340, 215), RGB(255, 255, 255));
    EXPECT_EQ(ScreenPixel(238, 215 + 160), RGB(255, 255, 255));
    dialog.DestroyWindow();
}

// SOK has id 2000 but ends with IDOK, while load_cancel and sd_d end with their own ids.
TEST_F(SkinDialogTest, PushButtonsEndWithOkCancelOrTheirId)
{
    struct Case {
        const char* name;
        int result;
    } const cases[] = {{"SOK", IDOK}, {"load_cancel", 2007}, {"sd_d", 2006}};
    for (const Case& c : cases) {
        ScriptDialog dialog("sd_buttons", [&](ScriptDialog& d) { d.PostClick(c.name); });
        EXPECT_EQ(dialog.DoModal(), c.result) << c.name;
    }
    // A hook that claims the click keeps the dialog open.
    ScriptDialog claimed("sd_buttons", [](ScriptDialog& d) {
        d.m_claim = TRUE;
        d.PostClick("SOK");
        // Needed to end the loop, since the claimed SOK click does not. Were the claim ignored,
        // the result would be IDOK instead.
        d.PostMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(claimed.DoModal(), IDCANCEL);
}

TEST_F(SkinDialogTest, RadiosFormOneGroupChecksToggleMarkedButtonsStay)
{
    ScriptDialog dialog("sd_buttons", [](ScriptDialog& d) {
        // With no radio checked, the id is -1 and the name is empty.
        EXPECT_EQ(d.GetCheckedId(), -1);
        EXPECT_EQ(d.GetCheckedName(), "");
        d.PostClick("sd_a");
        d.PostClick("sd_c");
        d.PostClick("sd_b");  // unchecks sd_a, keeps sd_c
        d.PostClick("sd_m");  // a check button, toggled on
        d.PostClick("sd_d");  // ends the dialog
    });
    EXPECT_EQ(dialog.DoModal(), 2006);
    // Check states are read after DoModal has returned, so the dialog object must still answer for
    // its buttons then.
    EXPECT_EQ(dialog.GetCheck(2002), 0);
    EXPECT_EQ(dialog.GetCheck(2003), 1);
    EXPECT_EQ(dialog.GetCheck(2004), 1);
    EXPECT_EQ(dialog.GetCheck(2005), 1);
    EXPECT_EQ(dialog.GetCheck(2000), -1);   // push button
    EXPECT_EQ(dialog.GetCheck(2099), -1);   // none
    // The check buttons 2004 and 2005 are on as well, yet the radio is the one reported.
    EXPECT_EQ(dialog.GetCheckedId(), 2003);
    EXPECT_EQ(dialog.GetCheckedName(), "sd_b");

    ScriptDialog marked("sd_buttons", [](ScriptDialog& d) {
        // Marked buttons ignore clicks: sd_m and sd_b are both clicked below and stay unchecked.
        // FindButton takes a name with id 0, or a null name with an id.
        d.FindButton("sd_m", 0)->SetMarked();
        d.FindButton(nullptr, 2003)->SetMarked();
        d.PostClick("sd_m");
        d.PostClick("sd_b");
        d.PostClick("sd_d");
    });
    // Set before DoModal, so the preset has to be kept until the layout's buttons exist.
    marked.PresetCheck(2004);
    EXPECT_EQ(marked.DoModal(), 2006);
    EXPECT_EQ(marked.GetCheck(2005), 0);
    EXPECT_EQ(marked.GetCheck(2003), 0);
    EXPECT_EQ(marked.GetCheck(2004), 1);    // preset
}

TEST_F(SkinDialogTest, CommandWithoutControlReachesHookAsEmptyOnly)
{
    ScriptDialog dialog("sd_buttons", [](ScriptDialog& d) {
        d.PostMessage(WM_COMMAND, 2045, 0);
        // Id 2000 belongs to SOK, but the handle is the dialog's own, so the hook gets the name
        // "empty" and the dialog stays open.
        d.PostMessage(WM_COMMAND, 2000, reinterpret_cast<LPARAM>(d.m_hWnd)); // not a layout button
        d.PostMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // IDOK is absent because it ends the dialog without reaching the hook.
    const std::vector<std::pair<std::string, UINT>> expected = {{"empty", 2045}, {"empty", 2000}};
    EXPECT_EQ(dialog.m_calls, expected);
}

TEST_F(SkinDialogTest, EscapeOnTheDialogEndsWithZero)
{
    ScriptDialog dialog("sd_buttons", [](ScriptDialog& d) {
        // Focus moves to the dialog itself so that the key is not sent to one of its controls.
        d.SetFocus();
        plat::InjectKeyPress(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), 0);
}

TEST_F(SkinDialogTest, MissingLayoutOrFaceOpensNothing)
{
    ScriptDialog missing("sd_none", nullptr);
    // A failed load makes DoModal return -1, which keeps it apart from the 0 that Escape gives.
    EXPECT_EQ(missing.DoModal(), -1);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0], "Cant find resourse sd_none,type TXT");
    CPoint at(0, 0);
    CSkinDialog modeless("sd_none", &at, nullptr, TRUE, 1);
    EXPECT_FALSE(modeless.CreateModeless());

    ScriptDialog noFace("sd_noface", nullptr);
    EXPECT_EQ(noFace.DoModal(), -1);
    // Exactly one entry: the absent layout above fails before any picture is asked for.
    EXPECT_EQ(m_missing, std::vector<std::string>{"sd_nothing"});
}

TEST_F(SkinDialogTest, LayoutElementsAndLookups)
{
    class ViewDialog : public ScriptDialog {
    public:
        using ScriptDialog::ScriptDialog;
        // Receives the text after the word view in the layout line, here "some words here".
        void CreateView(const char* rest) override { m_views.push_back(rest); }
        std::vector<std::string> m_views;
    };
    CPoint at(5, 6);
    ViewDialog dialog("sd_buttons", [](ScriptDialog& d) {
        d.SetStaticText("msg", "hello");
        // No static has this name; the call must pass without effect.
        d.SetStaticText("nothing", "x");
        d.PostMessage(WM_COMMAND, IDOK, 0);
    }, at);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The dialog position and the face offset add up: (5 + 10, 6 + 20) gives (15, 26). The size is
    // the 400 x 300 face plus one pixel each way.
    EXPECT_EQ(dialog.GetWindowRectangle(), CRect(15, 26, 15 + 401, 26 + 301));
    // Seven buttons; the one without pictures is dropped and reported.
    EXPECT_EQ(dialog.GetButtons().size(), 7u);
    EXPECT_EQ(dialog.FindButton("sd_missing", 0), nullptr);
    EXPECT_EQ(m_missing, (std::vector<std::string>{"sd_missing", "sd_missing_"}));
    // Position from the layout line, size from the 20 x 10 picture.
    EXPECT_EQ(dialog.FindButton("sd_b", 0)->GetRectInParent(), CRect(30, 20, 50, 30));
    EXPECT_EQ(dialog.FindButton(nullptr, 2007)->m_name, "load_cancel");
    ASSERT_EQ(dialog.GetStatics().size(), 1u);
    EXPECT_EQ(dialog.GetStatics()[0]->GetText(), "hello");
    EXPECT_EQ(dialog.GetStatics()[0]->GetRectInParent(), CRect(100, 100, 300, 120));
    EXPECT_EQ(dialog.m_views, std::vector<std::string>{"some words here"});
}

TEST_F(SkinDialogTest, PageLoadFromTheClickedButtonReplacesTheControls)
{
    TestResources::AddOnce("SkinDialogPage", [] {
        // The page's face line names a picture that does not exist; a page load must keep the
        // current face and not fail on it.
        TestResources::AddText("sd_page", "face ignored 0 0\r\njbut check sd_a 2010 5 5\r\n");
    });
    class PageDialog : public CSkinDialog {
    public:
        // Clear of the test's own popup, which would take the click.
        explicit PageDialog(CPoint at) : CSkinDialog("sd_buttons", &at, nullptr, FALSE, 1) {}
        BOOL OnInitDialog() override
        {
            CSkinDialog::OnInitDialog();
            CSkinButton* b = FindButton("sd_d", 0);
            // A real click: the page load runs inside the button's own handler.
            CRect r;
            // The rectangle is in screen coordinates, which is what InjectClick expects.
            b->GetWindowRect(&r);
            plat::InjectClick(r.left + 2, r.top + 2);
            return TRUE;
        }
        // Returning TRUE after the page load keeps the dialog from ending with sd_d's id 2006. The
        // posted IDOK closes it later, once the click handler has unwound.
        BOOL OnButton(const CString& name, UINT) override
        {
            if (name != "sd_d")
                return FALSE;
            LoadLayout("sd_page");
            PostMessage(WM_COMMAND, IDOK, 0);
            return TRUE;
        }
    } dialog(CPoint(300, 200));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(dialog.GetButtons().size(), 1u);
    EXPECT_EQ(dialog.GetButtons()[0]->m_id, 2010);
    EXPECT_TRUE(dialog.GetStatics().empty());
    // Still the 400 pixel wide sd_face of the first layout.
    EXPECT_EQ(dialog.GetFace().GetWidth(), 400);
    // Delivers anything still queued while the dialog object is alive.
    PumpPending();
}

} // namespace
