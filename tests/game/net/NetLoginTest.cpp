// Logging in: the login dialog, the registration dialog, the server list
// and the document's side of them, against the real server core.

#include "game/ServerListDlg.h"
#include "net/SavedPassword.h"
#include "tests/game/net/NetGameFixture.h"
#include "toolkit/SkinEdit.h"
#include "toolkit/SkinListBox.h"

#include <gtest/gtest.h>

using namespace nettest;

namespace {

// Drives the document's OnNetwork through its dialogs from inside frame.onModal: the handler tells
// a dialog by its type, types into it and posts the clicks, while the server and the peers run on
// the same loop. OnNetwork returns once those dialogs are over, so a test prepares its handler,
// stored passwords and peers first and checks the document, the settings and the server
// afterwards. Answer() installs a ready-made handler that records what opened; tests that need
// other steps install their own. The registration dialog is also run by itself, without the
// document.
class NetLoginTest : public NetGameTest {
protected:
    // The login dialog's answers: CONNECT with name; the registration
    // dialog (when it opens) gets regName and regPassword.
    struct Script {
        std::string name = "Al";
        std::string regName;              // empty: the name as shown
        std::string regPassword = "pw";
        // What happens once the log-in is answered or refused: by default the
        // dialog waits for the list.
        std::function<void(CNetIpDlg&)> afterConnect;
    };
    // Script is taken and captured by value because the handler outlives this call and may run
    // several times in one log-in: for the login dialog, an error box and the registration.
    void Answer(Script script)
    {
        frame.onModal = [this, script](CDialog& d) -> int {
            if (auto* ip = dynamic_cast<CNetIpDlg*>(&d)) {
                ++loginDialogs;
                return RunScripted(d, [this, ip, script] {
                    ip->SetEditText("NAME", script.name.c_str());
                    ip->SetEditText("IP1", "127.0.0.1");
                    Click(*ip, "CONNECT");
                    // Click only posts its WM_COMMAND, so the log-in has not begun at this point;
                    // afterConnect is posted too instead of being called here.
                    if (script.afterConnect)
                        EventLoop::ForThisThread().Post([ip, script] { script.afterConnect(*ip); });
                });
            }
            if (auto* reg = dynamic_cast<CRegisterDlg*>(&d)) {
                // Read before the dialog runs, so this is the name the document proposed, not the
                // one the script types: "Al" is recorded even where regName is "Al2".
                registrations.push_back(reg->m_strName.Str());
                // Clients the server has at the moment the dialog opens, peers included.
                sentBeforeRegistration.push_back(server->GetClientCount());
                return RunScripted(d, [reg, script] {
                    if (!script.regName.empty())
                        reg->SetEditText("NAME", script.regName.c_str());
                    reg->SetEditText("PASS1", script.regPassword.c_str());
                    reg->SetEditText("PASS2", script.regPassword.c_str());
                    Click(*reg, "NETMSG_OK");
                });
            }
            // The error box is never shown: its text is kept and IDOK returned at once. onError
            // runs inside that call, while the document is still waiting for the box's answer.
            if (auto* box = dynamic_cast<CNetErrorDlg*>(&d)) {
                errors.push_back(box->GetText().Str());
                if (onError)
                    onError(box->GetText().Str());
                return IDOK;
            }
            return d.DoModal();
        };
    }
    // A peer that has registered name with password and left again.
    void MakeAccount(const char* name, const char* password)
    {
        Peer p(name);
        p.Login(port, password);
        p.Leave();
        ASSERT_TRUE(RunUntil([&] { return server->GetClientCount() == 0; }));
    }

    int loginDialogs = 0;
    std::vector<std::string> registrations;
    std::vector<std::size_t> sentBeforeRegistration;
    std::function<void(const std::string&)> onError;
};

TEST_F(NetLoginTest, ANewNameIsRegisteredThenLoggedInAndTheChatWindowOpens)
{
    Peer bob("Bob");
    EXPECT_EQ(bob.Login(port, "b"), "Bob(0) 1\n");

    Answer({});
    doc->m_gameMode = 2;
    // No password is stored for Al in the fresh settings folder, which is why the registration
    // dialog opens before connecting.
    doc->OnNetwork();

    // The registration came before anything was sent: nothing was connected.
    ASSERT_EQ(registrations, std::vector<std::string>{"Al"});
    // The one client is Bob; 2 would mean that Al had connected before registering.
    EXPECT_EQ(sentBeforeRegistration[0], 1u);
    ASSERT_NE(doc->m_pConnection, nullptr);
    EXPECT_EQ(doc->m_ownName, CString("Al"));
    EXPECT_EQ(doc->m_pConnection->m_pDocument, static_cast<CNetDocumentReceiver*>(doc.get()));
    // The login dialog has been destroyed by now, so a pointer still kept here would dangle when
    // the next message came in.
    EXPECT_EQ(doc->m_pConnection->m_pDialog, nullptr);
    EXPECT_EQ(doc->m_gameMode, 2);
    EXPECT_TRUE(doc->m_opponentName.IsEmpty());
    EXPECT_FALSE(doc->m_bHumanToMove);
    // The list without the own line, in the chat window too.
    EXPECT_EQ(doc->m_playerLines, std::vector<CString>{CString("Bob(0) 1")});
    ASSERT_NE(doc->m_pChatDlg, nullptr);
    EXPECT_TRUE(doc->m_pChatDlg->IsWindowVisible());

    // The settings keep the address, the name and the password, protected.
    CString ip, name;
    GetAppRegistry().GetString("netip\\ip", &ip, "");
    GetAppRegistry().GetString("netip\\name", &name, "");
    EXPECT_EQ(ip, CString("127.0.0.1"));
    EXPECT_EQ(name, CString("Al"));
    EXPECT_EQ(ReadPassword(GetAppRegistry(), "Al"), CString("pw"));
    // Looks for the password as plain text at the end of a line in the settings file; npos means
    // it is not there.
    EXPECT_EQ(TempConfigHome::ReadFile(Home() + "/Tolvane/Chess 2.5/settings.txt").find("pw\n"), std::string::npos);

    // Login() already took Bob's first list, so this is the one sent after Al came in.
    EXPECT_EQ(bob.NextList(), "Bob(0) 1\nAl(0) 1\n");
}

TEST_F(NetLoginTest, AWrongPasswordAsksForANewAccountOnTheSameConnection)
{
    MakeAccount("Al", "right");
    // With a stored password the log-in goes out without a registration dialog. The server knows
    // "right" and gets "wrong", so it refuses, and only then does the registration open.
    StorePassword(GetAppRegistry(), "Al", "wrong");

    Script script;
    script.regName = "Al2";
    script.regPassword = "new";
    Answer(script);
    CNetSocket* first = nullptr;
    // Taken while the refusal is being reported, before the second log-in, to be compared with the
    // connection in use at the end.
    onError = [&](const std::string&) { first = doc->m_pConnection; };
    doc->OnNetwork();

    EXPECT_EQ(errors, std::vector<std::string>{"Wrong name Al"});
    EXPECT_EQ(registrations, std::vector<std::string>{"Al"});
    ASSERT_NE(doc->m_pConnection, nullptr);
    EXPECT_EQ(doc->m_pConnection, first) << "the second log-in went out on a new connection";
    // The name registered now is this player's name everywhere.
    EXPECT_EQ(doc->m_ownName, CString("Al2"));
    CString name;
    GetAppRegistry().GetString("netip\\name", &name, "");
    EXPECT_EQ(name, CString("Al2"));
    EXPECT_EQ(ReadPassword(GetAppRegistry(), "Al2"), CString("new"));
    // The streamed text is evaluated only if the check fails, and then the list has a first
    // element.
    EXPECT_TRUE(doc->m_playerLines.empty()) << doc->m_playerLines[0].Str();
    // Only Al2 is connected; a first connection left open would make this 2.
    EXPECT_EQ(server->GetClientCount(), 1u);
}

TEST_F(NetLoginTest, ANameInUseIsRefusedAndTheDialogStaysOpen)
{
    Peer other("Al");
    other.Login(port, "pw");
    // The same password as the account has, so the refusal can only come from the name being in
    // use. The peer has to stay connected for the whole test.
    StorePassword(GetAppRegistry(), "Al", "pw");

    Script script;
    script.afterConnect = [](CNetIpDlg&) {};
    Answer(script);
    onError = [&](const std::string&) {
        // Still open, and still connected: the user may try another name.
        EXPECT_EQ(loginDialogs, 1);
        EXPECT_NE(doc->m_pConnection, nullptr);
        // Posted because this runs inside the error box's call: the click is made once the loop
        // runs again, with the login dialog still open.
        EventLoop::ForThisThread().Post([this] {
            for (CWnd* w = CWnd::GetActiveWindow(); w; w = nullptr)
                if (auto* ip = dynamic_cast<CNetIpDlg*>(w))
                    Click(*ip, "NET_CANCEL");
        });
    };
    // Mode 1 is set first so that there is a mode to return to; the last check expects 1, not 2.
    doc->SetGameMode(1);
    doc->SetGameMode(2);
    doc->OnNetwork();
    EXPECT_EQ(errors, std::vector<std::string>{"Wrong name Al"});
    EXPECT_EQ(doc->m_pConnection, nullptr);
    EXPECT_EQ(doc->m_gameMode, 1);
}

// Cancel, Escape on a control (IDCANCEL) and Escape on the dialog itself
// all leave no connection behind and give back the game mode from before.
TEST_F(NetLoginTest, LeavingTheLoginClosesTheConnectionAndRestoresTheGameMode)
{
    // Lets OnConnect log in directly; a registration dialog would reach the plain DoModal below
    // with nobody to answer it.
    StorePassword(GetAppRegistry(), "Al", "pw");
    const struct {
        const char* how;
        std::function<void(CNetIpDlg&)> leave;
    } cases[] = {
        {"NET_CANCEL", [](CNetIpDlg& d) { Click(d, "NET_CANCEL"); }},
        {"Escape in an edit", [](CNetIpDlg& d) { d.PostMessage(WM_COMMAND, IDCANCEL, 0); }},
        {"Escape on the dialog", [](CNetIpDlg& d) { d.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0); }},
    };
    for (const auto& c : cases) {
        frame.onModal = [&](CDialog& d) -> int {
            auto* ip = dynamic_cast<CNetIpDlg*>(&d);
            if (!ip)
                return d.DoModal();
            return RunScripted(d, [&, ip] {
                ip->SetEditText("NAME", "Al");
                // Connected, the log-in sent: the player list is on its way.
                ip->OnConnect();
                EXPECT_NE(doc->m_pConnection, nullptr) << c.how;
                c.leave(*ip);
            });
        };
        // Two players at one computer, then the new-game choice NEWNETWORK.
        doc->SetGameMode(1);
        doc->SetGameMode(2);
        doc->OnNetwork();
        EXPECT_EQ(doc->m_pConnection, nullptr) << c.how;
        EXPECT_EQ(doc->m_pChatDlg, nullptr) << c.how;
        EXPECT_EQ(doc->m_gameMode, 1) << c.how;
        // The server sees the closed connection only when the loop runs. Waiting here also frees
        // the name, since the next case logs in as Al again.
        EXPECT_TRUE(RunUntil([&] { return server->GetClientCount() == 0; })) << c.how;
    }
}

TEST_F(NetLoginTest, ANameWithEqualsOrAServerThatDoesNotAnswerLeavesNoConnection)
{
    // A port on which nothing listens.
    CNetIpDlg::s_nServerPort = [] {
        CSocket probe;
        probe.Create(0, "127.0.0.1");
        return probe.GetLocalPort();
    }();
    // Al must not need a registration: the handler below takes any dialog other than the error box
    // for the login dialog.
    StorePassword(GetAppRegistry(), "Al", "pw");
    struct {
        const char* name;
        const char* error;
    } const cases[] = {{"A=l", "'=' in name"},
                       {"Al", "\xCD\xE5\xF2 \xF1\xEE\xE5\xE4\xE8\xED\xE5\xED\xE8\xFF \xF1 \xF1\xE5\xF0\xE2\xE5\xF0\xEE\xEC"}};
    for (const auto& c : cases) {
        // The fixture's list grows over the whole test, so it is emptied for each case to hold
        // just that case's error.
        errors.clear();
        frame.onModal = [&](CDialog& d) -> int {
            if (auto* box = dynamic_cast<CNetErrorDlg*>(&d)) {
                errors.push_back(box->GetText().Str());
                return IDOK;
            }
            auto* ip = dynamic_cast<CNetIpDlg*>(&d);
            return RunScripted(d, [&, ip] {
                ip->SetEditText("NAME", c.name);
                ip->OnConnect();
                EXPECT_EQ(doc->m_pConnection, nullptr) << c.name;
                Click(*ip, "NET_CANCEL");
            });
        };
        doc->OnNetwork();
        EXPECT_EQ(errors, std::vector<std::string>{c.error});
    }
}

TEST_F(NetLoginTest, TheServerGoingAwayEndsTheLoginWithConnectionBroken)
{
    StorePassword(GetAppRegistry(), "Al", "pw");
    int result = 0;
    frame.onModal = [&](CDialog& d) -> int {
        if (auto* box = dynamic_cast<CNetErrorDlg*>(&d)) {
            errors.push_back(box->GetText().Str());
            return IDOK;
        }
        auto* ip = dynamic_cast<CNetIpDlg*>(&d);
        result = RunScripted(d, [&, ip] {
            ip->SetEditText("NAME", "Al");
            // Connected, but the server is gone before it answers.
            ip->OnConnect();
            // The server runs on this thread's loop, so it can be destroyed right here in the
            // dialog's script; TearDown's own reset then finds nothing to do.
            server.reset();
        });
        return result;
    };
    doc->m_gameMode = 2;
    doc->OnNetwork();
    EXPECT_EQ(result, IDNET_BROKEN);
    EXPECT_EQ(errors, std::vector<std::string>{"Connection was broken"});
    EXPECT_EQ(doc->m_pConnection, nullptr);
    EXPECT_EQ(doc->m_pChatDlg, nullptr);
    // The mode field was set directly, without SetGameMode(1) before it, so the mode given back is
    // 0 and not the 1 of the cancelled log-ins.
    EXPECT_EQ(doc->m_gameMode, 0);
}

TEST_F(NetLoginTest, InterruptConnectionAsksFirst)
{
    LogIn("Al");
    // Polls on a timer while the message box blocks inside OnNetwork, so the answer has to be set
    // before that call.
    BoxAnswerer boxes;
    boxes.answer = IDNO;
    doc->OnNetwork();
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Interrupt Connection?"});
    EXPECT_NE(doc->m_pConnection, nullptr);

    // Yes: the connection and the chat window go, and the login opens again.
    boxes.answer = IDYES;
    int logins = 0;
    // Returns IDCANCEL without running the dialog: what matters is that the connection and chat
    // window are already gone when the login is asked for.
    frame.onModal = [&](CDialog& d) -> int {
        ++logins;
        EXPECT_NE(dynamic_cast<CNetIpDlg*>(&d), nullptr);
        EXPECT_EQ(doc->m_pConnection, nullptr);
        EXPECT_EQ(doc->m_pChatDlg, nullptr);
        return IDCANCEL;
    };
    doc->OnNetwork();
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(doc->m_pConnection, nullptr);
}

TEST_F(NetLoginTest, TheRegistrationRefusesPasswordsThatDifferOrAreEmptyAndHidesThem)
{
    struct {
        const char* first;
        const char* second;
        bool accepted;
    } const cases[] = {{"abc", "abd", false}, {"", "", false}, {"abc", "abc", true}};
    for (const auto& c : cases) {
        CPoint origin(0, 0);
        CRegisterDlg dialog("Al", &origin, nullptr);
        bool stayed = false;
        const int result = RunScripted(dialog, [&] {
            for (const auto& edit : dialog.GetEdits()) {
                if (edit->GetName() != "NAME") {
                    EXPECT_EQ(edit->GetPasswordChar(), CEdit::BULLET) << edit->GetName().Str();
                }
            }
            CString shown;
            dialog.GetEditText("NAME", shown);
            EXPECT_EQ(shown, CString("Al"));
            dialog.SetEditText("PASS1", c.first);
            dialog.SetEditText("PASS2", c.second);
            Click(dialog, "NETMSG_OK");
            // Runs the posted click while the dialog's own modal loop is still waiting underneath,
            // so that ContinueModal then tells whether the click ended it.
            Settle();
            stayed = dialog.ContinueModal();
            // A refused pair such as "abc"/"abd" leaves the dialog open, and it must be ended here
            // or the watchdog in RunScripted would fail the test. That gives IDCANCEL, while
            // "abc"/"abc" has already ended with IDOK.
            if (stayed)
                dialog.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(result, c.accepted ? IDOK : IDCANCEL) << c.first << "/" << c.second;
        EXPECT_EQ(stayed, !c.accepted);
        if (c.accepted) {
            EXPECT_EQ(dialog.m_strPassword, CString("abc"));
        }
    }
}

TEST_F(NetLoginTest, TheServerListIsEditedInPlaceAndUseFillsTheAddress)
{
    GetAppRegistry().SetInt("numservers", 2);
    GetAppRegistry().SetString("server0", "10.0.0.1  ");
    GetAppRegistry().SetString("server1", "10.0.0.2  ");

    CString address;
    frame.onModal = [&](CDialog& d) -> int {
        if (auto* list = dynamic_cast<CServerListDlg*>(&d)) {
            return RunScripted(d, [list] {
                CSkinListBox* box = list->GetListBoxes().front().get();
                EXPECT_EQ(box->GetCount(), 2);
                // USE without a selection saves and stays open.
                box->SetCurSel(-1);
                // OnButton is called directly instead of through Click, so its effect can be
                // checked on the next line without running the loop.
                list->OnButton("USE", 2003);
                EXPECT_TRUE(list->IsWindowVisible());
                // DEL the first, ADD one and type it, Enter commits the edit only.
                box->SetCurSel(0);
                list->OnButton("DEL", 2001);
                list->OnButton("ADD", 2000);
                // On failure this returns from the script only; the dialog then stays open until
                // the watchdog ends it.
                ASSERT_TRUE(box->IsEditing());
                box->GetEditor()->SetWindowText("127.0.0.1");
                list->SendMessage(WM_COMMAND, IDOK, 0);
                EXPECT_FALSE(box->IsEditing());
                EXPECT_TRUE(list->IsWindowVisible());
                box->SetCurSel(1);
                list->OnButton("USE", 2003);
            });
        }
        auto* ip = dynamic_cast<CNetIpDlg*>(&d);
        return RunScripted(d, [&, ip] {
            // Opens the server list through this same handler, nested in the login dialog's
            // script, and returns once the list is closed, so IP1 can be read right after it.
            ip->OnButton("SERV_LIST", 2004);
            ip->GetEditText("IP1", address);
            Click(*ip, "NET_CANCEL");
        });
    };
    doc->OnNetwork();
    // The edited entry carries its two blanks; the address is used with them.
    EXPECT_EQ(address, CString("127.0.0.1  "));
    // Read back from the settings, which shows that the deletion and the new entry were saved and
    // not just displayed.
    EXPECT_EQ(CServerListDlg::LoadServers(), (std::vector<CString>{"10.0.0.2  ", "127.0.0.1  "}));
}

} // namespace
