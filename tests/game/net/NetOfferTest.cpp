// Offers and challenges: the offer dialog, the waiting dialog and the
// document around them, against the real server core with scripted peers.

#include "game/NetChallengeDlg.h"
#include "game/NetOfferDlg.h"
#include "game/SendMessageDlg.h"
#include "tests/game/net/NetGameFixture.h"
#include "toolkit/SkinStatic.h"

#include <gtest/gtest.h>

using namespace nettest;

namespace {

CString StaticText(CSkinDialog& dialog)
{
    return dialog.GetStatics().empty() ? CString() : dialog.GetStatics().front()->GetText();
}

class NetOfferTest : public NetThreePlayersTest {
protected:
    // Answers the offer dialog with act (run once it is open) and the
    // boxes it shows; the document's reaction is over when this returns.
    void OnOfferDialog(std::function<void(CNetOfferDlg&)> act)
    {
        offerResult = 0;
        frame.onModal = [this, act](CDialog& d) -> int {
            if (auto* box = dynamic_cast<CNetErrorDlg*>(&d)) {
                errors.push_back(box->GetText().Str());
                return IDOK;
            }
            auto* offer = dynamic_cast<CNetOfferDlg*>(&d);
            if (!offer) {
                ADD_FAILURE() << "unexpected dialog";
                return IDCANCEL;
            }
            offerResult = RunScripted(d, [this, offer, act] {
                offerText = StaticText(*offer).Str();
                act(*offer);
            });
            return offerResult;
        };
    }
    // The waiting dialog's script; the dialog "dnt_agree" is counted.
    void OnWaitingDialog(std::function<void(CNetChallengeDlg&)> act)
    {
        frame.onModal = [this, act](CDialog& d) -> int {
            if (auto* wait = dynamic_cast<CNetChallengeDlg*>(&d)) {
                challengeResult = RunScripted(d, [this, wait, act] {
                    waitText = StaticText(*wait).Str();
                    act(*wait);
                });
                return challengeResult;
            }
            if (auto* box = dynamic_cast<CNetErrorDlg*>(&d)) {
                errors.push_back(box->GetText().Str());
                return IDOK;
            }
            if (auto* skin = dynamic_cast<CSkinDialog*>(&d); skin && skin->GetLayoutName() == "dnt_agree")
                ++declinedBoxes;
            return IDOK;
        };
    }
    // Waits until the document has run the offer dialog to its end.
    void WaitForOffer() { ASSERT_TRUE(RunUntil([&] { return offerResult != 0 && frame.modalDepth == 0; })); }

    int offerResult = 0;
    int challengeResult = 0;
    int declinedBoxes = 0;
    std::string offerText, waitText;
};

TEST_F(NetOfferTest, AnOfferIsAcceptedAndThisPlayerPlaysBlack)
{
    OnOfferDialog([](CNetOfferDlg& d) { Click(d, "NET_ACCEPT"); });
    bob.Send(MSGKIND_OFFER, "Al");
    WaitForOffer();
    EXPECT_EQ(offerText, "Bob");
    EXPECT_EQ(offerResult, IDNET_ACCEPT);
    EXPECT_EQ(bob.Next(MSGKIND_ACCEPT).m_strFrom, CString("Al"));
    EXPECT_TRUE(doc->m_bNetGameOn);
    EXPECT_EQ(doc->m_opponentName, CString("Bob"));
    EXPECT_EQ(doc->m_engineColor, White);
    EXPECT_FALSE(doc->m_bHumanToMove);
    EXPECT_EQ(doc->m_gameMode, 2);
    EXPECT_EQ(frame.turnKind, PLAYER_NETWORK);
    EXPECT_TRUE(frame.blink);
    EXPECT_EQ(doc->m_pConnection->m_pDocument, static_cast<CNetDocumentReceiver*>(doc.get()));
}

// Escape answers as DONT_ACCEPT does: the proposer is never left waiting.
TEST_F(NetOfferTest, DontAcceptAndEscapeDeclineTheOffer)
{
    const struct {
        const char* how;
        std::function<void(CNetOfferDlg&)> act;
    } cases[] = {
        {"DONT_ACCEPT", [](CNetOfferDlg& d) { Click(d, "DONT_ACCEPT"); }},
        {"Escape in the dialog", [](CNetOfferDlg& d) { d.PostMessage(WM_COMMAND, IDCANCEL, 0); }},
        {"Escape on the dialog", [](CNetOfferDlg& d) { d.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0); }},
    };
    for (const auto& c : cases) {
        OnOfferDialog(c.act);
        bob.Send(MSGKIND_OFFER, "Al");
        WaitForOffer();
        EXPECT_EQ(offerResult, IDCANCEL) << c.how;
        EXPECT_EQ(bob.Next(MSGKIND_DECLINE).m_strTo, CString("Bob")) << c.how;
        EXPECT_TRUE(doc->m_opponentName.IsEmpty()) << c.how;
        EXPECT_FALSE(doc->m_bNetGameOn) << c.how;
    }
}

TEST_F(NetOfferTest, OnlyTheProposerCanWithdrawAndOtherOffersAreDeclinedMeanwhile)
{
    OnOfferDialog([this](CNetOfferDlg& d) {
        cy.Send(MSGKIND_WITHDRAW, "Al");
        cy.Send(MSGKIND_OFFER, "Al");
        // Cy's offer gets its "no"; the dialog still waits for its answer.
        EXPECT_EQ(cy.Next(MSGKIND_DECLINE).m_strTo, CString("Cy"));
        EXPECT_TRUE(d.IsWindowVisible());
        bob.Send(MSGKIND_WITHDRAW, "Al");
    });
    bob.Send(MSGKIND_OFFER, "Al");
    WaitForOffer();
    EXPECT_EQ(offerResult, IDNET_WITHDRAWN);
    EXPECT_EQ(errors, std::vector<std::string>{"Bob change one mind"});
    EXPECT_TRUE(doc->m_opponentName.IsEmpty());
    // The acknowledgement freed Al on the server.
    std::string list;
    ASSERT_TRUE(RunUntil([&] {
        while (!bob.inbox.empty()) {
            if (bob.inbox.front().m_nKind == MSGKIND_LOGIN)
                list = std::string(bob.inbox.front().DataText());
            bob.inbox.pop_front();
        }
        return list.find("Al(0) 1") != std::string::npos;
    })) << list;
}

TEST_F(NetOfferTest, AnOfferDuringAGameIsDeclinedAndLeavesTheOpponent)
{
    OnOfferDialog([](CNetOfferDlg& d) { Click(d, "NET_ACCEPT"); });
    bob.Send(MSGKIND_OFFER, "Al");
    WaitForOffer();
    ASSERT_TRUE(doc->m_bNetGameOn);

    int dialogs = 0;
    frame.onModal = [&](CDialog&) {
        ++dialogs;
        return IDCANCEL;
    };
    cy.Send(MSGKIND_OFFER, "Al");
    EXPECT_EQ(cy.Next(MSGKIND_DECLINE).m_strFrom, CString("Al"));
    bob.Send(MSGKIND_OFFER, "Al");
    EXPECT_EQ(bob.Next(MSGKIND_DECLINE).m_strFrom, CString("Al"));
    Settle();
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(doc->m_opponentName, CString("Bob"));
    EXPECT_TRUE(doc->m_bNetGameOn);
}

TEST_F(NetOfferTest, AChallengeAcceptedByTheInvitedPlayerPlaysWhite)
{
    bob.onMessage = [&](const CMessage& m) {
        if (m.m_nKind == MSGKIND_OFFER)
            bob.Send(MSGKIND_ACCEPT, "Al");
    };
    OnWaitingDialog([this](CNetChallengeDlg&) {
        // Somebody else's acceptance changes nothing.
        cy.Send(MSGKIND_ACCEPT, "Al");
    });
    doc->ChallengePlayer("Bob");
    EXPECT_EQ(waitText, "Please wait for opponent.");
    EXPECT_EQ(challengeResult, IDNET_ACCEPTED);
    EXPECT_TRUE(doc->m_bNetGameOn);
    EXPECT_EQ(doc->m_opponentName, CString("Bob"));
    EXPECT_EQ(doc->m_engineColor, Black);
    EXPECT_TRUE(doc->m_bHumanToMove);
    EXPECT_EQ(doc->m_pConnection->m_pDocument, static_cast<CNetDocumentReceiver*>(doc.get()));
}

// A refusal ends the wait only when it comes from the invited player. This
// is a deliberate rule, not an accident: a DECLINE from anybody else, which
// the relay would pass on just the same, does not end the wait, so that no
// third player can call off somebody else's game.
TEST_F(NetOfferTest, OnlyTheInvitedPlayerCanRefuse)
{
    OnWaitingDialog([this](CNetChallengeDlg& d) {
        cy.Send(MSGKIND_DECLINE, "Al");
        cy.Send(MSGKIND_CHAT, "Al", "x", 1);
        cy.Next(MSGKIND_LOGIN);
        Settle();
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_EQ(declinedBoxes, 0);
        bob.Send(MSGKIND_DECLINE, "Al");
    });
    doc->ChallengePlayer("Bob");
    EXPECT_EQ(challengeResult, IDCANCEL);
    EXPECT_EQ(declinedBoxes, 1);
    EXPECT_FALSE(doc->m_bNetGameOn);
    EXPECT_TRUE(doc->m_opponentName.IsEmpty());
    // The acknowledgement (a DECLINE to nobody) reached the server.
    Settle();
    bool acknowledged = false;
    for (const std::string& line : serverLog.lines)
        acknowledged = acknowledged || line.find("Al \xEE\xF2\xEA\xEB\xEE\xED\xFF\xE5\xF2 \xEF\xF0\xE5\xE4\xEB\xEE\xE6\xE5\xED\xE8\xE5 \xE8\xE3\xF0\xEE\xEA\xE0 (") == 0;
    EXPECT_TRUE(acknowledged);
}

// NETMSG_OK and Escape withdraw the offer: the invited player is told.
TEST_F(NetOfferTest, LeavingTheWaitWithdrawsTheOffer)
{
    const struct {
        const char* how;
        std::function<void(CNetChallengeDlg&)> leave;
    } cases[] = {
        {"NETMSG_OK", [](CNetChallengeDlg& d) { Click(d, "NETMSG_OK"); }},
        {"Escape in the dialog", [](CNetChallengeDlg& d) { d.PostMessage(WM_COMMAND, IDCANCEL, 0); }},
        {"Escape on the dialog", [](CNetChallengeDlg& d) { d.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0); }},
    };
    for (const auto& c : cases) {
        OnWaitingDialog([&](CNetChallengeDlg& d) {
            EXPECT_EQ(bob.Next(MSGKIND_OFFER).m_strFrom, CString("Al")) << c.how;
            c.leave(d);
        });
        doc->ChallengePlayer("Bob");
        EXPECT_EQ(challengeResult, IDCANCEL) << c.how;
        EXPECT_EQ(bob.Next(MSGKIND_WITHDRAW).m_strFrom, CString("Al")) << c.how;
        EXPECT_TRUE(doc->m_opponentName.IsEmpty()) << c.how;
        EXPECT_FALSE(doc->m_bNetGameOn) << c.how;
    }
}

TEST_F(NetOfferTest, AThirdPlayersOfferIsTakenAfterWithdrawingTheOwn)
{
    std::vector<std::string> order;
    bob.onMessage = [&](const CMessage& m) {
        if (m.m_nKind == MSGKIND_WITHDRAW)
            order.push_back("Bob withdrawn");
    };
    cy.onMessage = [&](const CMessage& m) {
        if (m.m_nKind == MSGKIND_ACCEPT)
            order.push_back("Cy accepted");
    };
    OnWaitingDialog([this](CNetChallengeDlg&) {
        bob.Next(MSGKIND_OFFER);
        cy.Send(MSGKIND_OFFER, "Al");
    });
    doc->ChallengePlayer("Bob");
    EXPECT_EQ(challengeResult, IDNET_ACCEPT);
    ASSERT_TRUE(RunUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"Bob withdrawn", "Cy accepted"}));
    EXPECT_EQ(doc->m_opponentName, CString("Cy"));
    EXPECT_EQ(doc->m_engineColor, White);
    EXPECT_FALSE(doc->m_bHumanToMove);
}

// Each invited the other at once: one game, the smaller name plays White on
// both sides; the side that plays Black accepts.
TEST_F(NetOfferTest, MutualOffersStartOneGame)
{
    OnWaitingDialog([this](CNetChallengeDlg&) {
        bob.Next(MSGKIND_OFFER);
        bob.Send(MSGKIND_OFFER, "Al");
    });
    doc->ChallengePlayer("Bob");
    EXPECT_EQ(challengeResult, IDNET_ACCEPTED) << "Al < Bob: Al plays White";
    EXPECT_EQ(doc->m_engineColor, Black);
    EXPECT_FALSE(bob.Got(MSGKIND_ACCEPT)) << "White does not accept";

    // The other way round: Zed, whose name is the larger, plays Black.
    doc->m_bNetGameOn = FALSE;
    doc->m_opponentName.Empty();
    doc->m_ownName = "Zed";
    Peer zed("Zed");
    doc->Disconnect();
    LogIn("Zed");
    bob.Drop();
    OnWaitingDialog([this](CNetChallengeDlg&) {
        bob.Next(MSGKIND_OFFER);
        bob.Send(MSGKIND_OFFER, "Zed");
    });
    doc->ChallengePlayer("Bob");
    EXPECT_EQ(challengeResult, IDNET_ACCEPT);
    EXPECT_EQ(doc->m_engineColor, White);
    EXPECT_EQ(doc->m_opponentName, CString("Bob"));
    EXPECT_EQ(bob.Next(MSGKIND_ACCEPT).m_strFrom, CString("Zed"));
}

TEST_F(NetOfferTest, WithoutAnInvitedPlayerTheWaitTakesAnybodysOffer)
{
    OnWaitingDialog([this](CNetChallengeDlg&) { cy.Send(MSGKIND_OFFER, "Al"); });
    doc->ChallengePlayer("");
    EXPECT_EQ(challengeResult, IDNET_ACCEPT);
    EXPECT_EQ(doc->m_opponentName, CString("Cy"));
    EXPECT_EQ(cy.Next(MSGKIND_ACCEPT).m_strFrom, CString("Al"));
    bool waited = false;
    for (const std::string& line : serverLog.lines)
        waited = waited || line == "Al \xE6\xE4\xE5\xF2 \xEF\xF0\xE5\xE4\xEB\xEE\xE6\xE5\xED\xE8\xE9(Unspecified)";
    EXPECT_TRUE(waited);
    EXPECT_FALSE(bob.Got(MSGKIND_WITHDRAW));
}

// The server going away while the offer, the waiting or the send-message
// dialog is open: "Connection was broken", the document is offline (no chat
// window) and no game starts.
TEST_F(NetOfferTest, TheServerGoingAwayDuringADialogLeavesTheDocumentOffline)
{
    for (const char* which : {"offer", "wait", "send"}) {
        if (!doc->m_pConnection) {
            StartServer();
            CNetIpDlg::s_nServerPort = port;
            bob.closed = false;
            bob.Drop();
            bob.Login(port, "b");
            LogIn("Al");
        }
        errors.clear();
        int result = 0;
        frame.onModal = [&](CDialog& d) -> int {
            if (auto* box = dynamic_cast<CNetErrorDlg*>(&d)) {
                errors.push_back(box->GetText().Str());
                return IDOK;
            }
            result = RunScripted(d, [this] { server.reset(); });
            return result;
        };
        if (std::string(which) == "offer") {
            bob.Send(MSGKIND_OFFER, "Al");
            ASSERT_TRUE(RunUntil([&] { return result != 0 && frame.modalDepth == 0; }));
        } else if (std::string(which) == "wait") {
            doc->ChallengePlayer("Bob");
        } else {
            doc->OnSendMessage("Bob");
        }
        EXPECT_EQ(result, IDNET_BROKEN) << which;
        EXPECT_EQ(errors, std::vector<std::string>{"Connection was broken"}) << which;
        EXPECT_EQ(doc->m_pConnection, nullptr) << which;
        EXPECT_EQ(doc->m_pChatDlg, nullptr) << which;
        EXPECT_FALSE(doc->m_bNetGameOn) << which;
        Settle();
    }
}

} // namespace
