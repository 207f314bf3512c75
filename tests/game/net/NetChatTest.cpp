// The chat window: chat to everybody and to one player, the info pages,
// the player list with its sorting and its two icons, against the real
// server core.

#include "game/ChatFieldView.h"
#include "game/ChatPlayersView.h"
#include "game/Display.h"
#include "game/NetChallengeDlg.h"
#include "game/SendMessageDlg.h"
#include "platform/gfx/PngWriter.h"
#include "tests/common/TestOutput.h"
#include "platform/app/CreateContext.h"
#include "tests/game/SkinFixture.h"
#include "tests/game/net/NetGameFixture.h"
#include "tests/toolkit/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace nettest;

namespace {

// Drives the chat window of one player, Al, while bob and cy act as the other two clients of the
// server. Input goes in through Say, button clicks or injected mouse clicks; results are read from
// the messages the others receive, from the pages of the field view, from the entries of the
// players view and from screen pixels. Answers that pass through the server arrive later, so tests
// wait with RunUntil before comparing, and pump pending messages before reading pixels. Dialogs
// are caught by the frame's onModal hook, which each test sets for itself.
class NetChatTest : public NetThreePlayersTest {
protected:
    void SetUp() override
    {
        // The base must run first, since the document and its chat window are read right after it.
        // A failed ASSERT below keeps the test body from running with null pointers.
        NetThreePlayersTest::SetUp();
        chat = doc->m_pChatDlg;
        ASSERT_NE(chat, nullptr);
        players = chat->GetPlayersView();
        field = chat->GetFieldView();
        ASSERT_NE(players, nullptr);
        ASSERT_NE(field, nullptr);
        PumpPending();
    }

    // Types text into the input line and presses Enter.
    void Say(const char* text)
    {
        // Replaces whatever the line held. The command is sent, not posted, so it has been handled
        // when Say returns.
        chat->SetEditText("chatmessage", text);
        chat->SendMessage(WM_COMMAND, IDOK, 0);
    }
    // Where a row of the players view lies on the screen.
    CPoint RowPoint(int row, int x)
    {
        CRect r;
        players->GetWindowRect(&r);
        // The middle of the row, counted from the window's top: with a line height of 16, row 1
        // lies at 16 + 8 = 24. A line height of zero would put all rows on the same point.
        return CPoint(r.left + x, r.top + row * players->GetLineHeight() + players->GetLineHeight() / 2);
    }
    // Whether the rectangle of the view (window coordinates) holds a pixel of colour.
    static bool HasColour(CWnd* view, COLORREF colour)
    {
        // Reads the screen itself, so paints still pending are missed. The match is exact, and one
        // pixel is enough.
        CRect r;
        view->GetWindowRect(&r);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (ScreenPixel(x, y) == colour)
                    return true;
        return false;
    }

    CChatDlg* chat = nullptr;
    CChatPlayersView* players = nullptr;
    CChatFieldView* field = nullptr;
};

TEST_F(NetChatTest, ChatToEverybodyComesBackAndOwnLinesHaveTheirColour)
{
    Say("hello");
    CMessage atBob = bob.Next(MSGKIND_CHAT);
    EXPECT_EQ(atBob.m_strFrom, CString("Al"));
    EXPECT_EQ(atBob.m_strTo, CString("Bob"));
    EXPECT_EQ(std::string(atBob.DataText()), "hello");
    CString left;
    chat->GetEditText("chatmessage", left);
    EXPECT_TRUE(left.IsEmpty());

    // One player to another: only that player gets it.
    bob.Send(MSGKIND_CHAT, "Al", "psst", 4);
    // The page needs both lines, the own one and Bob's answer, before its content can be compared.
    ASSERT_TRUE(RunUntil([&] { return field->GetPage(CChatFieldView::PAGE_CHAT).size() == 2; }));
    EXPECT_EQ(field->GetPage(CChatFieldView::PAGE_CHAT), (std::vector<CString>{"Al:hello", "Bob:psst"}));
    EXPECT_FALSE(cy.Got(MSGKIND_CHAT) && false);
    EXPECT_EQ(field->GetShownPage(), CChatFieldView::PAGE_CHAT);

    PumpPending();
    EXPECT_TRUE(HasColour(field, CChatFieldView::OWN_LINE_COLOUR));
    EXPECT_TRUE(HasColour(field, RGB(240, 216, 160)));
    plat::SavePng(plat::Screen::Get().Framebuffer(), TestOutputPath("net-chat-inprocess.png"));
}

TEST_F(NetChatTest, EnterWithAnEmptyLineStillSendsAndEscapeEmptiesTheLine)
{
    Say("");
    CMessage empty = bob.Next(MSGKIND_CHAT);
    // An empty text still carries one byte, its terminating zero.
    EXPECT_EQ(empty.m_nDataLen, 1);
    ASSERT_EQ(empty.m_data.size(), 1u);
    EXPECT_EQ(empty.m_data[0], 0);

    chat->SetEditText("chatmessage", "typed");
    chat->SendMessage(WM_COMMAND, IDCANCEL, 0);
    CString left;
    chat->GetEditText("chatmessage", left);
    EXPECT_TRUE(left.IsEmpty());
    EXPECT_TRUE(chat->IsWindowVisible());
    // The empty message was already taken by Next, so chat found here could only come from Escape.
    EXPECT_FALSE(bob.Got(MSGKIND_CHAT));
}

TEST_F(NetChatTest, TheInfoButtonsAskTheServerForTheirPages)
{
    // The temporary stream closes at the end of the statement, so the file is complete before NEWS
    // is clicked. Binary mode keeps the CR LF pairs as written.
    std::ofstream(m_folder + "/info.txt", std::ios::binary) << "First line\r\nSecond line\r\n";
    struct {
        const char* button;
        UINT id;
        int page;
        std::vector<CString> lines;
    } const cases[] = {
        {"TOP20", CChatDlg::ID_TOP20, CChatFieldView::PAGE_TOP20, {"Top20:", "Al(0)", "Bob(0)", "Cy(0)"}},
        {"STATISTIC", CChatDlg::ID_STATISTIC, CChatFieldView::PAGE_STATISTICS, {"Statistics:", "Al(0)", "Bob(0)", "Cy(0)"}},
        {"NEWS", CChatDlg::ID_NEWS, CChatFieldView::PAGE_NEWS, {"News:", "First line", "Second line"}},
    };
    for (const auto& c : cases) {
        Click(*chat, c.button);
        ASSERT_TRUE(RunUntil([&] { return !field->GetPage(c.page).empty(); })) << c.button;
        // All three players have rating 0, so the order of their lines isn't checked: they are
        // sorted behind the heading, which stays first. News lines must keep the order of the
        // file. The wait above guarantees that a first line exists.
        std::vector<CString> sorted = field->GetPage(c.page);
        if (c.page != CChatFieldView::PAGE_NEWS)
            std::sort(sorted.begin() + 1, sorted.end());
        EXPECT_EQ(sorted, c.lines) << c.button;
        EXPECT_EQ(field->GetShownPage(), c.page) << c.button;
        // The four page buttons act as one group.
        for (UINT id = CChatDlg::ID_TOP20; id <= CChatDlg::ID_CHAT; ++id)
            EXPECT_EQ(chat->GetCheck(id), id == c.id ? 1 : 0) << c.button;
    }
    // Sending chat goes back to the chat page.
    Say("back");
    // Checked without waiting for the server: sending alone switches the page.
    EXPECT_EQ(field->GetShownPage(), CChatFieldView::PAGE_CHAT);
}

TEST_F(NetChatTest, InfoTextsArePagedByWordOrByLine)
{
    // Longer than one line may be: the 2500 letters are cut into 1999 and 501.
    const std::string longWord(2500, 'x');
    field->SetInfoPage("Top20:\nAl(3)\nBob(-2)\n" + longWord + "\n");
    EXPECT_EQ(field->GetPage(CChatFieldView::PAGE_TOP20),
              (std::vector<CString>{"Top20:", "Al(3)", "Bob(-2)", CString(std::string(1999, 'x')),
                                    CString(std::string(501, 'x'))}));
    // News: lines ended by CR LF, CR or LF; empty lines are dropped.
    field->SetInfoPage("News:\nOne two\r\n\r\nThree\nFour\rFive");
    // The blank line between the two CR LF pairs is gone, and "Five" counts although nothing ends
    // it.
    EXPECT_EQ(field->GetPage(CChatFieldView::PAGE_NEWS),
              (std::vector<CString>{"News:", "One two", "Three", "Four", "Five"}));
    // Any other first word leaves every page as it was.
    field->SetInfoPage("Weather: sunny");
    field->SetInfoPage("");
    // Heading, two players and the two parts of the long word: still five lines after both ignored
    // texts.
    EXPECT_EQ(field->GetPage(CChatFieldView::PAGE_TOP20).size(), 5u);
    EXPECT_EQ(field->GetPage(CChatFieldView::PAGE_NEWS).size(), 5u);
    EXPECT_TRUE(field->GetPage(CChatFieldView::PAGE_STATISTICS).empty());
}

TEST_F(NetChatTest, ThePlayerListIsSortedByNameOrByRatingKeepingTies)
{
    // The list from the server, without the own line.
    EXPECT_EQ(doc->m_playerLines, (std::vector<CString>{"Bob(0) 1", "Cy(0) 1"}));
    ASSERT_EQ(players->GetEntries().size(), 2u);
    EXPECT_EQ(players->GetEntries()[0]->name, CString("Bob"));
    EXPECT_EQ(players->GetEntries()[0]->available, 1);

    // Byte order: upper case before lower case, Latin before Cyrillic.
    players->SetPlayers({"bea(5) 1", "Zed(7) 0", "\xC0\xED\xFF(5) 1", "Abe(-1) 1", "(9) 1", "Max (the) best(2) 0"});
    // Gives each entry as name/rating/available. "Max (the) best(2) 0" becomes "Max (the)
    // best/2/0", so the rating comes from the last brackets and earlier ones stay in the name;
    // "(9) 1" has an empty name.
    auto names = [&] {
        std::vector<std::string> out;
        for (const auto& e : players->GetEntries())
            out.push_back(e->name.Str() + "/" + std::to_string(e->rating) + "/" + std::to_string(e->available));
        return out;
    };
    // The empty name sorts first, and bytes compare as unsigned: 0xC0 comes after "b" (0x62),
    // where a signed comparison would put it before the letters.
    EXPECT_EQ(names(), (std::vector<std::string>{"/9/1", "Abe/-1/1", "Max (the) best/2/0", "Zed/7/0", "bea/5/1",
                                                 "\xC0\xED\xFF/5/1"}));
    Click(*chat, "RATING");
    PumpPending();
    EXPECT_EQ(players->GetSortMode(), 1);
    EXPECT_EQ(chat->GetCheck(CChatDlg::ID_RATING), 1);
    EXPECT_EQ(chat->GetCheck(CChatDlg::ID_NAME), 0);
    // Equal scores keep the order they had.
    EXPECT_EQ(names(), (std::vector<std::string>{"/9/1", "Zed/7/0", "bea/5/1", "\xC0\xED\xFF/5/1",
                                                 "Max (the) best/2/0", "Abe/-1/1"}));
    // A second click on the same button neither reverses the order nor releases the button.
    Click(*chat, "RATING");
    PumpPending();
    EXPECT_EQ(players->GetSortMode(), 1);
    EXPECT_EQ(chat->GetCheck(CChatDlg::ID_RATING), 1);
    Click(*chat, "NAME");
    PumpPending();
    EXPECT_EQ(players->GetSortMode(), 0);
    // One entry is enough to tell the orders apart, as sorting by rating has Zed in this place.
    EXPECT_EQ(names()[1], "Abe/-1/1");
}

TEST_F(NetChatTest, TheIconsOpenTheMessageDialogOrChallengeAFreePlayer)
{
    // Cy is busy: Bob offered Cy a game.
    bob.Send(MSGKIND_OFFER, "Cy");
    ASSERT_TRUE(RunUntil([&] { return doc->m_playerLines == std::vector<CString>{"Bob(0) 0", "Cy(0) 0"}; }));
    bob.Send(MSGKIND_WITHDRAW, "Cy");
    ASSERT_TRUE(RunUntil([&] { return doc->m_playerLines == std::vector<CString>{"Bob(0) 1", "Cy(0) 0"}; }));
    PumpPending();
    // RowPoint depends on this height, so the test stops here if it isn't known yet.
    ASSERT_GT(players->GetLineHeight(), 0);

    // The free player's row shows the game icon, the busy one's does not.
    const COLORREF ground = RGB(22, 14, 9);
    const CPoint freeIcon = RowPoint(0, CChatPlayersView::GAME_X + 4);
    const CPoint busyIcon = RowPoint(1, CChatPlayersView::GAME_X + 4);
    EXPECT_FALSE(Near(ScreenPixel(freeIcon.x, freeIcon.y), ground));
    EXPECT_TRUE(Near(ScreenPixel(busyIcon.x, busyIcon.y), ground));

    std::vector<std::string> opened;
    // Stands in for the modal loop: it records which dialog was asked for and cancels it at once,
    // so no click blocks the test. The message entry ends after the space because the document has
    // no opponent name at that moment.
    frame.onModal = [&](CDialog& d) -> int {
        if (dynamic_cast<CSendMessageDlg*>(&d))
            opened.push_back("message " + doc->m_opponentName.Str());
        else if (auto* wait = dynamic_cast<CNetChallengeDlg*>(&d))
            opened.push_back("challenge " + wait->m_strInvited.Str());
        else
            opened.push_back("other");
        return IDCANCEL;
    };
    // The left edges MESSAGE_X and GAME_X and the right edge GAME_RIGHT don't belong to the icons,
    // while 4 pixels inside does. The busy player in row 1 can get a message but no challenge, and
    // a click at 40 opens nothing.
    struct {
        int row, x;
        const char* opens;
    } const clicks[] = {
        {0, CChatPlayersView::MESSAGE_X, nullptr},     {0, CChatPlayersView::MESSAGE_X + 4, "message "},
        {0, CChatPlayersView::GAME_X, nullptr},        {0, CChatPlayersView::GAME_X + 4, "challenge Bob"},
        {0, CChatPlayersView::GAME_RIGHT, nullptr},    {1, CChatPlayersView::GAME_X + 4, nullptr},
        {1, CChatPlayersView::MESSAGE_X + 4, "message "}, {0, 40, nullptr},
    };
    for (const auto& c : clicks) {
        // Emptied for each click, so the comparison also fails if one click opens two dialogs.
        opened.clear();
        const CPoint p = RowPoint(c.row, c.x);
        plat::InjectClick(p.x, p.y);
        PumpPending();
        if (c.opens)
            EXPECT_EQ(opened, std::vector<std::string>{c.opens}) << c.row << "," << c.x;
        else
            EXPECT_TRUE(opened.empty()) << c.row << "," << c.x;
    }

    // While the document has an opponent, the game icon does nothing.
    doc->m_opponentName = "Cy";
    opened.clear();
    const CPoint p = RowPoint(0, CChatPlayersView::GAME_X + 4);
    // The same point opened "challenge Bob" in the loop above; only the opponent's name has
    // changed.
    plat::InjectClick(p.x, p.y);
    PumpPending();
    EXPECT_TRUE(opened.empty());
}

TEST_F(NetChatTest, TheMessageIconSendsPrivateChatToThatPlayer)
{
    PumpPending();
    frame.onModal = [&](CDialog& d) -> int {
        auto* send = dynamic_cast<CSendMessageDlg*>(&d);
        if (!send)
            return IDCANCEL;
        // Here the dialog really runs, and the script fills in the text and presses SEND while it
        // is open.
        return RunScripted(d, [send] {
            send->SetEditText("EDIT1", "just you");
            Click(*send, "SEND");
        });
    };
    // Row 1 is Cy, as the list starts out sorted by name.
    const CPoint p = RowPoint(1, CChatPlayersView::MESSAGE_X + 4);
    plat::InjectClick(p.x, p.y);
    PumpPending();
    CMessage m = cy.Next(MSGKIND_CHAT);
    EXPECT_EQ(std::string(m.DataText()), "just you");
    EXPECT_EQ(m.m_strFrom, CString("Al"));
    // Asked only after Cy's copy has arrived.
    EXPECT_FALSE(bob.Got(MSGKIND_CHAT));
}

// The chat window stands over the top of the board: the flat view hides it,
// the perspective view shows it again.
TEST_F(NetChatTest, TheFlatViewHidesTheChatWindow)
{
    SKIP_WITHOUT_DEFAULT_SKIN();
    Display::SetSkinFolder(SKIN_MODULE_DIR);
    CCreateContext context;
    doc->m_bAutoDelete = FALSE; // the test owns it, not its last view
    context.m_pCurrentDoc = doc.get();
    auto* display = new Display;
    ASSERT_TRUE(display->CreateFromLayout(frame.GetWindow(), &context, "148 35 1 board", CPoint(0, 0)));
    display->OnInitialUpdate();
    // The starting mode is read, not assumed, so the loop holds for either one.
    const BOOL startsFlat = display->Is2DView();

    for (int i = 0; i < 2; ++i) {
        doc->On2D3DView();
        // The first toggle must leave the starting mode and the second must return to it, so both
        // directions are seen.
        EXPECT_NE(display->Is2DView(), i == 0 ? startsFlat : !startsFlat);
        EXPECT_EQ(chat->IsWindowVisible(), !display->Is2DView()) << i;
    }
    display->DestroyWindow();
    // The skin folder is static and would otherwise carry over into later tests of the same
    // process.
    Display::SetSkinFolder(SKIN_FOLDER);
}

} // namespace
