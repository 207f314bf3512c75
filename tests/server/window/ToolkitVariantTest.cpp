// The server's own build of the skinned toolkit: its pictures, layouts,
// dialog, buttons and controls.

#include "server/window/ImgView.h"
#include "server/window/JpegImage.h"
#include "server/window/Layout.h"
#include "server/window/ScrollGroup.h"
#include "server/window/ServerDlg.h"
#include "server/window/SkinButton.h"
#include "server/window/SkinDialog.h"
#include "server/window/SkinEdit.h"
#include "server/window/SkinListBox.h"
#include "server/window/SkinScrollBar.h"
#include "server/window/SkinText.h"

#include "platform/gfx/JpegEncoder.h"
#include "platform/ui/Input.h"
#include "tests/toolkit/TestResources.h"
#include "tests/toolkit/ViewTestSupport.h"
#include "toolkit/SystemMessage.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The buttons of the layouts used here have ids from 2000 up, so this value cannot be mistaken for
// a click.
constexpr UINT STAGE_TWO = 1500; // a private command: the script's second stage

// A dialog of the server's toolkit running a script once its window is open
// (posted, so that it runs inside the modal loop with the window shown), and
// recording what reaches the hooks.
class ScriptDialog : public srv::CSkinDialog {
public:
    ScriptDialog(const char* layout, std::function<void(ScriptDialog&)> script)
        : srv::CSkinDialog(layout, &Origin(), nullptr), m_script(std::move(script))
    {
    }
    BOOL OnInitDialog() override
    {
        // The base class builds the elements first; the post then delays the script until the
        // modal loop fetches messages.
        srv::CSkinDialog::OnInitDialog();
        PostMessage(WM_COMMAND, STAGE_TWO, 0);
        return TRUE;
    }
    BOOL OnButton(const CString& name, UINT id) override
    {
        // FALSE leaves the click unclaimed, so the toolkit's own rules still apply: radio and
        // check buttons toggle, and vf_OK closes the dialog. The recording alone changes nothing.
        m_calls.emplace_back(name.Str(), id);
        return FALSE;
    }
    // Keeps the text after the keyword and makes no window, so a test can compare what the parser
    // handed over.
    void CreateView(const char* rest) override { m_views.emplace_back(rest); }
    // The click of a button, as the button itself reports it.
    void Click(srv::CSkinButton* b)
    {
        ASSERT_NE(b, nullptr);
        // Sent, not posted: the click has been handled in full when this returns, and a script can
        // read the new button state on its next line.
        SendMessage(WM_COMMAND, static_cast<WPARAM>(b->m_id), reinterpret_cast<LPARAM>(b->m_hWnd));
    }
    void Click(const char* name) { Click(FindButton(name, 0)); }

    std::vector<std::pair<std::string, UINT>> m_calls;
    std::vector<std::string> m_views;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Caught before the base class sees it, so the private command never reaches the toolkit
        // or m_calls. The script may be null, as in the tests of dialogs that do not open.
        if (wParam == STAGE_TWO) {
            if (m_script)
                m_script(*this);
            return TRUE;
        }
        return srv::CSkinDialog::OnCommand(wParam, lParam);
    }

private:
    static CPoint& Origin()
    {
        // A static local exists as soon as its address is asked for. The base constructor needs
        // the address before any member of this class has been constructed.
        static CPoint origin(0, 0);
        return origin;
    }
    std::function<void(ScriptDialog&)> m_script;
};

// What the system message box was asked to show.
std::vector<std::string>& Messages()
{
    // Lives as long as the program, so the message handler can write to it at any time; SetUp
    // empties it for each test.
    static std::vector<std::string> messages;
    return messages;
}

constexpr COLORREF kRest = RGB(255, 0, 0);    // NAME
constexpr COLORREF kPressed = RGB(0, 0, 255); // NAME_

class ToolkitVariantTest : public UiTest {
protected:
    static void SetUpTestSuite()
    {
        TestResources::AddOnce("ServerToolkit", [] {
            TestResources::AddSolid("vf_face", 200, 200, 0x303030);
            // Each button needs two pictures: its plain name at rest in red, and the name with an
            // underscore for the pressed state in blue.
            for (const char* b : {"vf_push", "vf_r1", "vf_r2", "vf_c", "vf_OK", "vf_nav"}) {
                TestResources::AddSolid(b, 20, 10, 0xFF0000);
                TestResources::AddSolid((std::string(b) + "_").c_str(), 20, 10, 0x0000FF);
            }
            // Left without its pressed picture so that opening vf_all gives exactly one error
            // message.
            TestResources::AddSolid("vf_only", 20, 10, 0xFF0000); // no vf_only_
            TestResources::AddSolid("vf_strip", 55, 10, 0xFFFFFF);
            TestResources::AddSolid("vf_pic", 30, 20, 0x00FF00);
            // Pictures with a numeric id use the Windows "#number" form of a resource name; the
            // group's line "image 300" refers to one by its number.
            TestResources::AddSolid("#300", 16, 16, 0x00FF00);
            TestResources::AddSolid("#301", 16, 16, 0x0000FF);
            TestResources::AddSolid("vf_thumb", 8, 12, 0xFFFFFF);
            // One layout for many keywords. The lines from "but" to the commented-out jbut must
            // add nothing to the dialog's button list, which the tests compare in full. The
            // doubled blank before the second "radio" checks that spacing does not matter. What
            // stands between "scroll{" and "}" belongs to the group, not to the dialog's own
            // lists.
            TestResources::AddText("vf_all", "face vf_face 5 7\r\n"
                                             "caption 0 0 100 10\r\n"
                                             "jbut vf_push 2000 0 20\r\n"
                                             "jbut radio vf_r1 2001 30 20\r\n"
                                             "jbut  radio vf_r2 2002 60 20\r\n"
                                             "jbut check vf_c 2003 90 20\r\n"
                                             "jbut vf_OK 2004 0 40\r\n"
                                             "jbut vf_only 2005 30 40\r\n"
                                             "text vf_text 0 60 50 99 vf_strip 0123456789 5 10\r\n"
                                             "edit vf_edit 10 80 110 100 255 255 0 0 0 64\r\n"
                                             "image vf_pic 120 80\r\n"
                                             "listbox 10 110 110 170 0 0 64 255 255 0 64 64 128 vf_thumb 112 110 122 170\r\n"
                                             "view the rest of a view line\r\n"
                                             "but vf_bmp 2010 0 0\r\n"
                                             "jbutd vf_push 2011 0 0\r\n"
                                             "static msg 0 0 10 10 1 2 3\r\n"
                                             "progress vf_push 2012 0 0\r\n"
                                             "//jbut vf_push 2013 0 0\r\n"
                                             "scroll{\r\n"
                                             "jbut right vf_nav 2020 150 20\r\n"
                                             "image 300 150 40\r\n"
                                             "scrollsize 2\r\n"
                                             "a 1\r\n"
                                             "b 1\r\n"
                                             "}\r\n");
            TestResources::AddText("vf_noface", "face vf_nothing 0 0\r\n");
            // The server window's own layout and pictures are built into this program.
        });
    }
    void SetUp() override
    {
        UiTest::SetUp();
        plat::Screen::Get().Framebuffer().Fill(0);
        Messages().clear();
        // Error texts are collected in Messages(), where tests compare them word for word. The
        // handler is set globally, so TearDown has to take it out again.
        SetSystemMessageHandler([](const CString& text) { Messages().push_back(text.Str()); });
    }
    void TearDown() override
    {
        SetSystemMessageHandler(nullptr);
        UiTest::TearDown();
    }
    static bool Said(const std::string& text)
    {
        for (const auto& m : Messages())
            if (m == text)
                return true;
        return false;
    }
};

TEST_F(ToolkitVariantTest, FourChannelPixelsArePremultipliedWithRedAndBlueExchanged)
{
    struct Case {
        std::uint8_t in[4]; // red, green, blue, alpha as decoded
        std::uint8_t out[4]; // as stored: blue', green', red', alpha
    };
    // In the first case red is (200 * 128 + 1) >> 8 = 100, green 50 and blue 25, stored blue
    // first. Full white at full alpha gives 65026 >> 8 = 254. With alpha 1 even the colour 3 gives
    // 4 >> 8 = 0, while alpha itself is kept unchanged.
    const Case cases[] = {
        {{200, 100, 50, 128}, {25, 50, 100, 128}},
        {{255, 255, 255, 255}, {254, 254, 254, 255}}, // (c * a + 1) >> 8, never quite 255
        {{90, 180, 240, 0}, {0, 0, 0, 0}},
        {{1, 2, 3, 1}, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        // PremultiplyRgba works in place, so it gets a copy and the case keeps its input for the
        // failure text.
        std::uint8_t px[4] = {c.in[0], c.in[1], c.in[2], c.in[3]};
        srv::CJpegImage::PremultiplyRgba(px, 1, 1, 4);
        // Compared as int because bytes would be printed as characters when the check fails.
        EXPECT_EQ(std::vector<int>(px, px + 4), std::vector<int>(c.out, c.out + 4))
            << int(c.in[0]) << "," << int(c.in[1]) << "," << int(c.in[2]) << "," << int(c.in[3]);
    }
}

TEST_F(ToolkitVariantTest, PicturesLoadAsBitmapsAndMissingOnesAreToldByName)
{
    // A picture with a fourth component keeps it, premultiplied.
    std::vector<std::uint8_t> rgba(8 * 8 * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 200;
        rgba[i + 1] = 100;
        rgba[i + 2] = 50;
        rgba[i + 3] = 128;
    }
    std::vector<std::uint8_t> jpeg;
    // The colours are passed in unmultiplied; the multiplication is expected from
    // LoadFromResource. Every pixel is the same, so compression can shift the values only a
    // little.
    ASSERT_TRUE(plat::EncodeJpeg(rgba.data(), 8, 8, 8 * 4, 4, 100, jpeg));
    TestResources::AddOnce("ServerToolkitAlpha", [&] {
        // The entry holds bare pointers, so everything they point at is static and outlives both
        // the lambda and the test. The local jpeg is copied for the same reason.
        static std::vector<std::uint8_t> bytes;
        bytes = jpeg;
        static const std::string type = plat::CanonicalResourceKey("JPEG");
        static const std::string name = plat::CanonicalResourceKey("vf_alpha");
        static plat::EmbeddedResource entry{type.c_str(), name.c_str(), bytes.data(), bytes.size()};
        plat::RegisterEmbeddedResources(&entry, 1);
        TestResources::AddSolid("vf_wide", 101, 3, 0x112233);
    });
    srv::CJpegImage alpha;
    ASSERT_TRUE(alpha.LoadFromResource("vf_alpha"));
    EXPECT_EQ(alpha.GetChannels(), 4);
    EXPECT_EQ(alpha.GetBitmapInfo().bmiHeader.biBitCount, 32);
    // Pixel (3, 3): three rows down by the pitch, then three pixels of four bytes. It should hold
    // 25, 50, 100, 128, with 2 allowed for the loss in JPEG coding.
    const std::uint8_t* p = alpha.GetPixels() + 3 * alpha.GetPitch() + 3 * 4;
    EXPECT_NEAR(p[0], 25, 2);
    EXPECT_NEAR(p[1], 50, 2);
    EXPECT_NEAR(p[2], 100, 2);
    EXPECT_NEAR(p[3], 128, 2);

    srv::CJpegImage wide;
    ASSERT_TRUE(wide.LoadFromResource("vf_wide"));
    EXPECT_EQ(wide.GetChannels(), 3);
    // 101 pixels of three bytes are 303, rounded up to the next multiple of four.
    EXPECT_EQ(wide.GetPitch(), 304); // rows padded to 4 bytes
    EXPECT_EQ(wide.GetBitmapInfo().bmiHeader.biHeight, -3); // top-down
    EXPECT_TRUE(Messages().empty());

    srv::CJpegImage missing;
    EXPECT_FALSE(missing.LoadFromResource("vf_nope"));
    EXPECT_TRUE(missing.IsEmpty());
    // A picture that failed to load reports -1 as its width, not 0.
    EXPECT_EQ(missing.GetWidth(), -1);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Error opening JPEG resource (vf_nope)"});
}

TEST_F(ToolkitVariantTest, TheServerLayoutParsesIntoItsCaptionButtonsAndView)
{
    srv::CLayout layout;
    ASSERT_TRUE(layout.Load("serv"));
    EXPECT_EQ(layout.GetFace().m_name, CString("FACE"));
    const auto& e = layout.GetElements();
    // One caption, four buttons and one view, in the order of the layout; the face is kept apart
    // and does not count as an element.
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0].m_keyword, srv::LayoutKeyword::Caption);
    EXPECT_EQ(e[0].m_rect, CRect(0, 0, 230, 17));
    const char* names[] = {"SERVIP 2000 12 454", "HISTORY 2001 89 454", "MIN 2002 153 454", "EXIT 2003 193 454"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(e[1 + i].m_keyword, srv::LayoutKeyword::Jbut);
        EXPECT_EQ(e[1 + i].m_rest, CString(names[i]));
    }
    EXPECT_EQ(e[5].m_keyword, srv::LayoutKeyword::View);
    // Compares just the view's rectangle, whose text with its closing blank is 14 characters long.
    EXPECT_EQ(e[5].m_rest.Left(14), CString("11 29 210 438 "));

    // The game's keywords that the server's layouts do not know are skipped,
    // and so is a keyword written with another case.
    const auto other = srv::CLayout::ParseElements("face F 0 0\r\njbutd A 1 0 0\r\nprogress A 1 0 0\r\n"
                                                   "static s 0 0 1 1 0 0 0\r\nJbut A 1 0 0\r\nbut A 7 0 0\r\n");
    // Of the six lines only "but" is left: the face never becomes an element, and the other four
    // are skipped.
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].m_keyword, srv::LayoutKeyword::But);
}

TEST_F(ToolkitVariantTest, TheServerWindowIsItsFaceAtTheCornerWithButtonsRestingOnTheirNames)
{
    CRect window;
    std::vector<CRect> buttons;
    COLORREF rest = 0;
    COLORREF pressed = 0;
    CRect caption;
    class Dialog : public CServerDlg {
    public:
        // Has to be set before DoModal, because OnCommand calls it without checking and an empty
        // std::function throws.
        std::function<void(Dialog&)> script;
        Dialog() : CServerDlg(&Origin(), nullptr) {}
        static CPoint& Origin()
        {
            static CPoint origin(0, 0);
            return origin;
        }
        BOOL OnInitDialog() override
        {
            CServerDlg::OnInitDialog();
            // Posted for the same reason as in ScriptDialog: the positions and pixels read by the
            // script need a window that is already on screen.
            PostMessage(WM_COMMAND, STAGE_TWO, 0);
            return TRUE;
        }
        BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
        {
            if (wParam == STAGE_TWO) {
                script(*this);
                return TRUE;
            }
            return CServerDlg::OnCommand(wParam, lParam);
        }
    };
    const auto start = std::filesystem::current_path();
    char tmpl[] = "/tmp/server-window-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    // The server behind this window uses the current folder, so the test works in a temporary one
    // and steps out of it before deleting it.
    std::filesystem::current_path(tmpl);
    Dialog dialog;
    dialog.script = [&](Dialog& d) {
        // Everything is copied into locals of the test, since the windows no longer exist when
        // DoModal has returned.
        d.GetWindowRect(&window);
        caption = d.GetCaptionRect();
        for (const auto& b : d.GetButtons()) {
            CRect r;
            b->GetWindowRect(&r);
            buttons.push_back(r);
        }
        // The script runs inside a message handler, so painting that is still due has to be pumped
        // by hand before any pixel is read.
        PumpPending();
        // SERVIP at rest, then held down.
        srv::CSkinButton* servip = d.FindButton("SERVIP", 0);
        CRect r;
        servip->GetWindowRect(&r);
        // The point (30, 3) of the button is later compared with the same point of its two
        // pictures.
        rest = ScreenPixel(r.left + 30, r.top + 3);
        servip->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        PumpPending();
        pressed = ScreenPixel(r.left + 30, r.top + 3);
        servip->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(500, 500)); // released outside: no click
        d.EndDialog(IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    std::filesystem::current_path(start);
    std::filesystem::remove_all(tmpl);

    EXPECT_EQ(window, CRect(0, 0, 242, 486)); // the face's size, no shadow
    EXPECT_EQ(caption, CRect(0, 0, 230, 17));
    ASSERT_EQ(buttons.size(), 4u);
    EXPECT_EQ(buttons[0], CRect(12, 454, 12 + 74, 454 + 22));
    EXPECT_EQ(buttons[3].TopLeft(), CPoint(193, 454));
    // The pictures: the pressed one is the brighter.
    srv::CJpegImage name, name_;
    ASSERT_TRUE(name.LoadFromResource("SERVIP"));
    ASSERT_TRUE(name_.LoadFromResource("SERVIP_"));
    // Only for pictures of three channels: x * 3 steps over blue, green, red triples, and the
    // bytes are turned round for RGB.
    auto at = [](const srv::CJpegImage& p, int x, int y) {
        const std::uint8_t* q = p.GetPixels() + y * p.GetPitch() + x * 3;
        return RGB(q[2], q[1], q[0]);
    };
    EXPECT_TRUE(Near(rest, at(name, 30, 3), 2));
    EXPECT_TRUE(Near(pressed, at(name_, 30, 3), 2));
    // Guards the two checks above: if both pictures had the same colour at this point, they would
    // prove nothing about the pressed state.
    EXPECT_FALSE(Near(rest, pressed, 2));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ToolkitVariantTest, EveryKeywordMakesItsElementAndClicksFollowTheServerRules)
{
    ScriptDialog* self = nullptr;
    std::vector<int> states;
    int groupPosition = -1;
    bool openAfterPush = false;
    ScriptDialog dialog("vf_all", [&](ScriptDialog& d) {
        self = &d;
        d.Click("vf_push"); // unclaimed: the dialog stays open
        // Also requires that a message is already there, which shows that the missing picture was
        // reported while opening and did not stop the dialog.
        openAfterPush = d.IsWindowVisible() && !Messages().empty();
        d.Click("vf_r1");
        d.Click("vf_r2"); // resets vf_r1
        d.Click("vf_c"); // a two-state click resets every radio button
        // At this point both radio buttons are 0 and the check button is 1: vf_r2 had cleared
        // vf_r1, then vf_c cleared vf_r2.
        states = {d.FindButton("vf_r1", 0)->m_checkState, d.FindButton("vf_r2", 0)->m_checkState,
                  d.FindButton("vf_c", 0)->m_checkState};
        d.Click("vf_r2"); // a radio button toggles like a check button
        states.push_back(d.FindButton("vf_r2", 0)->m_checkState);
        // The group's navigation button is a two-state image button: its
        // click toggles it and never moves the group.
        srv::CScrollGroup* group = d.GetScrollGroups()[0].get();
        HWND nav = nullptr;
        // The group looks up a button by window handle, so the handle is first found among the
        // dialog's child windows by its text.
        for (CWnd* w = d.GetWindow(GW_CHILD); w; w = w->GetWindow(GW_HWNDNEXT))
            if (w->GetWindowText() == "vf_nav")
                nav = w->m_hWnd;
        d.Click(group->FindButton(nav));
        states.push_back(group->FindButton(nav)->m_checkState);
        groupPosition = group->GetPosition();
        // Escape on the dialog itself (the edit took the focus when it opened).
        d.SetFocus();
        d.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    });
    EXPECT_EQ(dialog.DoModal(), 0); // Escape
    ASSERT_NE(self, nullptr);
    // One message: the button whose pressed picture is missing.
    EXPECT_EQ(Messages(), std::vector<std::string>{"Error opening JPEG resource (vf_only_)"});
    EXPECT_TRUE(openAfterPush);
    // The first three values are vf_r1, vf_r2 and vf_c after the check click; then come vf_r2
    // clicked again and the group's button, both switched on.
    EXPECT_EQ(states, (std::vector<int>{0, 0, 1, 1, 1}));
    EXPECT_EQ(groupPosition, 0);
    // Every click asked the hook first, with the button's name and id.
    ASSERT_GE(dialog.m_calls.size(), 5u);
    EXPECT_EQ(dialog.m_calls[0], (std::pair<std::string, UINT>{"vf_push", 2000}));
    EXPECT_EQ(dialog.m_views, std::vector<std::string>{"the rest of a view line"});
}

TEST_F(ToolkitVariantTest, TheElementsOfEveryKeyword)
{
    std::vector<std::string> names;
    CRect window, edit, text, picture, list;
    COLORREF editText = 0, editBack = 0;
    int editId = 0, rows = 0, barMax = 0, pictures = 0, groups = 0;
    CString firstRow;
    ScriptDialog dialog("vf_all", [&](ScriptDialog& d) {
        d.GetWindowRect(&window);
        for (const auto& b : d.GetButtons())
            names.push_back(b->m_name.Str());
        const auto& e = *d.GetEdits().at(0);
        edit = e.GetRect();
        editText = e.GetTextColour();
        editBack = e.GetBackgroundColour();
        editId = e.GetDlgCtrlID();
        d.GetTexts().at(0)->GetWindowRect(&text);
        pictures = static_cast<int>(d.GetPictures().size());
        d.GetPictures().at(0)->GetWindowRect(&picture);
        const auto& l = *d.GetListBoxes().at(0);
        l.GetWindowRect(&list);
        rows = l.GetCount();
        l.GetText(0, firstRow);
        barMax = l.GetScrollBar()->m_max;
        groups = static_cast<int>(d.GetScrollGroups().size());
        // The hook leaves this click unclaimed, and the toolkit ends the dialog with IDOK, where
        // vf_push left it open.
        d.Click("vf_OK");
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The face line places the window at (5, 7), and the 200 by 200 picture gives its size.
    EXPECT_EQ(window, CRect(5, 7, 205, 207));
    // vf_only is absent because its pressed picture is missing, and vf_nav because it belongs to
    // the scroll group.
    EXPECT_EQ(names, (std::vector<std::string>{"vf_push", "vf_r1", "vf_r2", "vf_c", "vf_OK"}));
    // The edit reports its rectangle relative to the dialog, as in the layout. The text, picture
    // and list below are measured on screen, so (5, 7) is added to theirs: the list at (10, 110)
    // is found at (15, 117).
    EXPECT_EQ(edit, CRect(10, 80, 110, 100));
    EXPECT_EQ(editText, RGB(255, 255, 0));
    EXPECT_EQ(editBack, RGB(0, 0, 64));
    EXPECT_EQ(editId, 100);
    EXPECT_EQ(text, CRect(5, 67, 55, 77)); // one cell high, at the window's place
    // The group's own image is not counted here.
    EXPECT_EQ(pictures, 1);
    EXPECT_EQ(picture, CRect(125, 87, 155, 107));
    EXPECT_EQ(list, CRect(15, 117, 115, 177));
    EXPECT_EQ(rows, 10);
    EXPECT_EQ(firstRow, CString("String0"));
    // The range ends at the index of the last row, 9 for ten rows, unlike the log's bar, which
    // ends at lines less one page.
    EXPECT_EQ(barMax, 9);
    EXPECT_EQ(groups, 1);
}

TEST_F(ToolkitVariantTest, ADialogWithoutItsFaceOrLayoutDoesNotOpen)
{
    ScriptDialog noFace("vf_noface", nullptr);
    // The null script is never reached, as neither dialog gets as far as its message loop. Each
    // failure adds one message, and their order is checked below.
    EXPECT_EQ(noFace.DoModal(), -1);
    ScriptDialog noLayout("vf_none", nullptr);
    EXPECT_EQ(noLayout.DoModal(), -1);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Error opening JPEG resource (vf_nothing)",
                                                     "Cant find resourse vf_none,type TXT"}));
}

TEST_F(ToolkitVariantTest, TheCaptionStripAloneDragsTheWindow)
{
    CRect before, afterCaption, afterBody;
    ScriptDialog dialog("vf_all", [&](ScriptDialog& d) {
        d.GetWindowRect(&before);
        // Pressed in the caption strip (window 5,7; caption 0,0-100,10).
        plat::InjectMouseMove(before.left + 50, before.top + 5);
        // Injected input uses screen coordinates, hence the window's corner is added. The point
        // (50, 5) lies inside the caption of 100 by 10.
        plat::InjectMouseButton(1, true, before.left + 50, before.top + 5);
        plat::InjectMouseMove(before.left + 90, before.top + 35);
        plat::InjectMouseButton(1, false, before.left + 90, before.top + 35);
        // The script holds up the modal loop while it runs, so the drag takes effect only when the
        // messages are pumped here.
        PumpPending();
        d.GetWindowRect(&afterCaption);
        // Pressed on the face below it: nothing moves.
        plat::InjectMouseMove(afterCaption.left + 150, afterCaption.top + 150);
        // Uses the rectangle after the first drag; from the old place the press would land on
        // another part of the window.
        plat::InjectMouseButton(1, true, afterCaption.left + 150, afterCaption.top + 150);
        plat::InjectMouseMove(afterCaption.left + 170, afterCaption.top + 170);
        plat::InjectMouseButton(1, false, afterCaption.left + 170, afterCaption.top + 170);
        PumpPending();
        d.GetWindowRect(&afterBody);
        d.EndDialog(0);
    });
    dialog.DoModal();
    // The pointer went from (50, 5) to (90, 35), so each edge moves by 40 and 30 and the size
    // stays the same.
    EXPECT_EQ(afterCaption, CRect(before.left + 40, before.top + 30, before.right + 40, before.bottom + 30));
    EXPECT_EQ(afterBody, afterCaption);
}

} // namespace
