// Board slots and board files as the document uses them, and the slot
// dialog on its layouts.

#include "game/BoardSlot.h"
#include "game/GamePositionDlg.h"
#include "game/SlotDlg.h"

#include "platform/base/CodePage.h"
#include "tests/game/BoardTextSupport.h"
#include "tests/game/GameCommandFixture.h"
#include "toolkit/ImgView.h"
#include "toolkit/SkinButton.h"
#include "toolkit/SkinEdit.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using boardtext::Fen;
using boardtext::FromFen;

std::string Text(const std::vector<BYTE>& bytes) { return std::string(bytes.begin(), bytes.end()); }

class SlotCommandsTest : public GameCommandTest {
protected:
    void StoreSlot(int slot, const std::string& value)
    {
        // The value goes to the registry as given, without the document's encoding, which lets a
        // test store a board text that cannot be read. ASSERT leaves this helper, not the test
        // that called it.
        ASSERT_TRUE(WriteSlotValue(Registry(), "board", slot, value));
    }
    // The next file chooser takes the typed path.
    void ChooseFile(const std::string& path)
    {
        // The script waits until the frame opens its next dialog. It holds a copy of the path
        // because the parameter is gone by then. The keys are injected before DoModal, so they are
        // already queued when the chooser starts to read input.
        m_frame->Then([path](CDialog& d) {
            plat::InjectText(Cp1251ToUtf8(path));
            plat::InjectKeyPress(VK_RETURN);
            return d.DoModal();
        });
    }
    std::string Folder() const { return Home(); }
};

TEST_F(SlotCommandsTest, SavedSlotHoldsTheTitleLineAndTheBoardText)
{
    EXPECT_TRUE(m_doc->SaveBoardToSlot(0, "My slot"));
    EXPECT_EQ(Text(Stored("board0")), "My slot\nrnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n");
    // 65 bytes are the title with its newline (8), the board text (56) and the closing newline
    // (1); no terminating zero is stored.
    EXPECT_EQ(Stored("board0").size(), 65u);

    // A title too long for a slot leaves the slot as it was.
    EXPECT_FALSE(m_doc->SaveBoardToSlot(0, CString(std::string(10000, 'x'))));
    EXPECT_EQ(Stored("board0").size(), 65u);
    EXPECT_EQ(m_frame->m_messages, std::vector<std::string>{"Error saving file!"});
    // Slots are numbered 0 to 5, so 6 is refused and no value named board6 appears.
    EXPECT_FALSE(m_doc->SaveBoardToSlot(6, "no such slot"));
    EXPECT_TRUE(Stored("board6").empty());
}

TEST_F(SlotCommandsTest, LoadingASlotReplacesTheBoard)
{
    const char* black = "r3k2r/8/8/8/4Pp2/8/8/R3K2R b Qk e3 0 1";
    // Black to move, an en passant square and just two castling rights: losing any part of the
    // state on the way through the slot would change the text compared below.
    StoreSlot(3, std::string("with blanks in it\n") + black + "\n");
    // The x among the pawns makes the board text unreadable, while the title line before it is
    // fine.
    StoreSlot(1, "bad\nrnbqkbnr/ppppxppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n");
    const char* kings = "4k3/8/8/8/8/8/8/4K3 w - - 0 1";
    const struct {
        // The result for a slot is 2001 plus its number: 2004 is slot 3, 2002 the unreadable slot
        // 1, and 2006 slot 5, which was never filled.
        int result;           // what the user chose
        const char* after;
        const char* message;  // empty: none
        bool newGame;         // the move list and the clock start again
    } cases[] = {
        {2004, black, "", true},
        {2002, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "Bad format in file!", true},
        {2006, kings, "", false},  // empty slot
        {IDCANCEL, kings, "", false},
        {2007, kings, "", false},  // load_cancel
    };
    for (const auto& c : cases) {
        m_doc->m_board = FromFen(kings);
        // One logged move before each load makes the count below tell the outcome: 0 if a new game
        // began, 1 if the list was left alone.
        m_log->AddMove(m_doc->m_board, MoveWithUndo(m_doc->m_board, Square::Parse("e1"), Square::Parse("e2"), Invalid),
                       "Ke2", nullptr, TRUE);
        m_frame->m_dialogs.clear();
        m_frame->m_messages.clear();
        m_frame->Answer(c.result);
        m_doc->OnLoadBoard();
        EXPECT_EQ(m_frame->m_dialogs, std::vector<std::string>{"loadboard"}) << c.result;
        EXPECT_EQ(Fen(m_doc->m_board), c.after) << c.result;
        // The text does not show the hash code, so it is compared with that of a board freshly
        // built from the same text.
        EXPECT_EQ(m_doc->m_board.HashCode(), FromFen(c.after).HashCode()) << c.result;
        EXPECT_EQ(m_frame->m_messages, c.message[0] ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << c.result;
        // An unreadable slot counts as a new game too: the board goes to the initial position and
        // the move list is cleared. An empty slot or a cancel leaves both as they were.
        EXPECT_EQ(m_log->GetCount(), c.newGame ? 0 : 1) << c.result;
        if (c.newGame) {
            EXPECT_EQ(m_clock.GetSide(), m_doc->m_board.SideToMove()) << c.result;
            ASSERT_FALSE(m_frame->m_turns.empty());
            EXPECT_EQ(m_frame->m_turns.back(), std::make_pair(m_doc->m_board.SideToMove(), 1)) << c.result;
        }
        // Opening the load dialog leaves this value at 1 whatever the user chose, cancel included.
        EXPECT_EQ(PositionCentre(), 1);
        m_log->Clear();
    }
}

TEST_F(SlotCommandsTest, BoardFileRoundTripAndBadFiles)
{
    const char* position = "r3k2r/pp3ppp/8/8/8/8/PP3PPP/R3K2R b KQkq - 0 1";
    const std::string path = Folder() + "/position";
    m_doc->m_board = FromFen(position);
    ChooseFile(path);
    m_doc->OnSaveBoardFile();
    // The path was typed without an extension, and saving added .gmc.
    std::ifstream saved(path + ".gmc", std::ios::binary);
    // A board file holds the board text and a newline, with no title line as in a slot.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), std::string(position) + "\n");

    // The board is set to something else first, so that the position found after loading must have
    // come from the file.
    m_doc->m_board = boardtext::Initial();
    ChooseFile(path + ".gmc");
    m_doc->OnLoadBoardFile();
    EXPECT_EQ(Fen(m_doc->m_board), position);
    EXPECT_EQ(m_doc->m_board.SideToMove(), Black);

    // Saving over the file (confirmed) replaces it.
    m_doc->m_board = FromFen("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    // The first Return accepts the typed name and the second answers the question about the
    // existing file. Capturing by reference works because the script runs inside OnSaveBoardFile,
    // while path still exists.
    m_frame->Then([&](CDialog& d) {
        plat::InjectText(path);
        plat::InjectKeyPress(VK_RETURN);
        plat::InjectKeyPress(VK_RETURN);    // "... already exists": Yes
        return d.DoModal();
    });
    m_doc->OnSaveBoardFile();
    // The new text is shorter than the old one, so comparing the whole file would show any tail
    // left from the first save.
    std::ifstream replaced(path + ".gmc", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(replaced), {}), "4k3/8/8/8/8/8/8/4K3 w - - 0 1\n");

    // A file that is no board text gives the initial position.
    for (const std::string& bad : {std::string("not a board\n"), std::string(), std::string(300, 'r')}) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the load reads it. The three cases are a wrong text, an empty file and a long run
        // of one piece letter.
        std::ofstream(Folder() + "/bad.gmc", std::ios::binary | std::ios::trunc) << bad;
        m_doc->m_board = FromFen(position);
        m_frame->m_messages.clear();
        ChooseFile(Folder() + "/bad.gmc");
        m_doc->OnLoadBoardFile();
        EXPECT_EQ(Fen(m_doc->m_board), Fen(boardtext::Initial())) << bad;
        EXPECT_EQ(m_frame->m_messages, std::vector<std::string>{"Bad format in file!"}) << bad;
    }

    // Leaving the chooser changes nothing.
    m_doc->m_board = FromFen(position);
    m_frame->Answer(IDCANCEL);
    m_doc->OnLoadBoardFile();
    EXPECT_EQ(Fen(m_doc->m_board), position);
}

TEST_F(SlotCommandsTest, BoardFileThatCannotBeWrittenSaysSo)
{
    // A file below a folder that takes no files.
    ChooseFile("/proc/self/board");
    // This must exist before the command, since the message box opens inside it and the command
    // does not return until the box is answered.
    BoxAnswer answer(VK_RETURN);
    m_doc->OnSaveBoardFile();
    EXPECT_EQ(answer.m_text, "Error saving file!");
    EXPECT_EQ(answer.m_caption, "Save Board");
}

TEST_F(SlotCommandsTest, InterruptConnectionQuestionBeforeEveryLoad)
{
    const struct {
        const char* what;
        std::function<void(Chess&)> command;
        // The file chooser has no layout name, and the frame records it as "?".
        const char* dialog;
    } loads[] = {
        {"slot", [](Chess& d) { d.OnLoadBoard(); }, "loadboard"},
        {"file", [](Chess& d) { d.OnLoadBoardFile(); }, "?"},
        {"editor", [](Chess& d) { d.OnPositionEditor(); }, "gameposition"},
    };
    for (const auto& load : loads) {
        for (const bool yes : {true, false}) {
            m_doc->Connect();
            // The counter is cleared after Connect, so that what it shows below comes from the
            // command alone.
            m_doc->m_disconnects = 0;
            m_frame->m_dialogs.clear();
            // This answer closes the dialog that follows a Yes. After a No none opens, so the
            // unused script is cleared below before it can answer a dialog of the next pass.
            m_frame->Answer(IDCANCEL);
            {
                BoxAnswer answer(yes ? VK_RETURN : VK_ESCAPE);
                load.command(*m_doc);
                EXPECT_EQ(answer.m_text, "Interrupt Connection?") << load.what;
            }
            EXPECT_EQ(m_doc->m_disconnects, yes ? 1 : 0) << load.what;
            // Yes drops the connection and goes on to the load; No keeps the connection and opens
            // nothing.
            EXPECT_EQ(m_doc->m_pConnection == nullptr, yes) << load.what;
            EXPECT_EQ(m_frame->m_dialogs, yes ? std::vector<std::string>{load.dialog} : std::vector<std::string>{})
                << load.what;
            m_frame->m_scripts.clear();
            DrainQueue();
        }
        // The last pass answered No and is still connected, so the next command would otherwise
        // begin with a connection left over.
        m_doc->Disconnect();
    }
}

TEST_F(SlotCommandsTest, SaveButtonOpensTheDialogThatPositionCentreNames)
{
    // Never set: the position editor.
    m_frame->Answer(IDC_EDITOR_CLOSE);
    m_doc->OnSaveBoard();
    EXPECT_EQ(m_frame->m_dialogs, std::vector<std::string>{"gameposition"});
    // -1 means the value is not set; going through the editor does not set it.
    EXPECT_EQ(PositionCentre(), -1);

    const struct {
        int slotResult;
        std::vector<std::string> dialogs;
        int after;
    } cases[] = {
        {2007, {"saveboard"}, 1},                       // load_cancel: the slots again
        {IDCANCEL, {"saveboard"}, 5},                   // unchanged
        {2008, {"saveboard", "gameposition"}, 5},       // GAME_POSITION: the editor, closed
    };
    for (const auto& c : cases) {
        // 5 rather than 1, so that "set to 1" after load_cancel can be told from "left unchanged"
        // after the other answers.
        Registry().SetInt("positioncentr", 5);  // any value but 0 chooses the slots
        m_frame->m_dialogs.clear();
        m_frame->Answer(c.slotResult);
        // Needed when the first answer is GAME_POSITION, which opens the editor as a second
        // dialog. In the other cases it stays unused and is cleared after the command.
        m_frame->Answer(IDC_EDITOR_CLOSE);
        m_doc->OnSaveBoard();
        m_frame->m_scripts.clear();
        EXPECT_EQ(m_frame->m_dialogs, c.dialogs) << c.slotResult;
        EXPECT_EQ(PositionCentre(), c.after) << c.slotResult;
    }
}

// The slot dialog itself, on its layouts.
class SlotDlgTest : public SlotCommandsTest {
protected:
    // The edits are named from 1 while slots count from 0, so slot 4 is EDIT5. Returns null if the
    // layout has no such edit; the pointer belongs to the dialog and must not outlive it.
    CSkinEdit* Edit(CSlotDlg& d, int slot)
    {
        for (const auto& e : d.GetEdits())
            if (e->GetName() == SlotValueName("EDIT", slot + 1))
                return e.get();
        return nullptr;
    }
};

TEST_F(SlotDlgTest, LoadLayoutShowsTheTitlesAndEndsWithTheChosenSlot)
{
    StoreSlot(1, "Title one\n4k3/8/8/8/8/8/8/4K3 w - - 0 1\n");
    StoreSlot(4, "  blanks  and more \n4k3/8/8/8/8/8/8/4K3 w - - 0 1\n");
    CPoint origin(0, 0);
    CSlotDlg dialog("loadboard", &origin, m_frame->GetWindow(), "board", nullptr);
    // Posted beforehand because DoModal blocks: the task runs from the dialog's own loop, when its
    // edits exist and have their titles.
    m_tasks.Post([&] {
        ASSERT_NE(Edit(dialog, 1), nullptr);
        EXPECT_EQ(Edit(dialog, 0)->GetWindowText(), "");
        EXPECT_EQ(Edit(dialog, 1)->GetWindowText(), "Title one");
        EXPECT_EQ(Edit(dialog, 4)->GetWindowText(), "  blanks  and more ");
        // Enter in the fifth slot's edit.
        Edit(dialog, 4)->SetFocus();
        plat::InjectKeyPress(VK_RETURN);
    });
    // 2005 is 2001 + 4, the slot whose edit had the focus. The title comes back with its leading,
    // double and trailing blanks.
    EXPECT_EQ(dialog.DoModal(), 2005);
    EXPECT_EQ(dialog.GetTitle(), "  blanks  and more ");
}

TEST_F(SlotDlgTest, OkOnAButtonActsAsTheButtonAndWritesNoSlot)
{
    for (const char* layout : {"saveboard", "save"}) {
        CPoint origin(0, 0);
        // layout[4] is the character after "save": 'b' in "saveboard", and the terminating zero in
        // "save", which picks the game slots.
        CSlotDlg dialog(layout, &origin, m_frame->GetWindow(), layout[4] ? "board" : "game", m_doc.get());
        m_tasks.Post([&] {
            for (const char* button : {"load_cancel", "GAME_POSITION"})
                ASSERT_NE(dialog.FindButton(button, 0), nullptr);
            dialog.FindButton("load_cancel", 0)->SetFocus();
            // IDOK is what the Enter key sends. With the focus on a button it must end the dialog
            // with that button's result, 2007, and not save a slot.
            dialog.PostMessage(WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(dialog.DoModal(), 2007) << layout;
        // The range goes past the last slot, 5, because load_cancel and GAME_POSITION (2007 and
        // 2008) would be slots 6 and 7 if they were counted like the slot results.
        for (int slot = 0; slot <= 7; ++slot) {
            EXPECT_TRUE(Stored(SlotValueName("board", slot)).empty()) << layout << slot;
            EXPECT_TRUE(Stored(SlotValueName("game", slot)).empty()) << layout << slot;
        }
    }
}

TEST_F(SlotDlgTest, SaveLayoutSavesIntoTheChosenSlotAndStaysOpen)
{
    m_doc->m_board = FromFen("4k3/8/8/8/8/8/8/4K3 b - - 0 1");
    CPoint origin(0, 0);
    CSlotDlg dialog("saveboard", &origin, m_frame->GetWindow(), "board", m_doc.get());
    bool noticeHidden = false;
    m_tasks.Post([&] {
        // The first picture is the notice, which must be hidden until something has been saved.
        noticeHidden = !dialog.GetPictures().empty() && !dialog.GetPictures()[0]->IsWindowVisible();
        // A newline ends the title in the stored value, so one inside the title has to become a
        // blank, or the rest would be read as board text.
        Edit(dialog, 3)->SetWindowText("Fourth\nslot");
        Edit(dialog, 3)->SetFocus();
        dialog.PostMessage(WM_COMMAND, IDOK, 0);   // the OK key
        // Posted from inside the first task so that it runs after the save has been handled.
        m_tasks.Post([&] {
            // Still open, the notice hidden again after its second.
            EXPECT_TRUE(dialog.IsWindowVisible());
            EXPECT_FALSE(dialog.GetPictures()[0]->IsWindowVisible());
            // Saving does not close the dialog, so the test has to; DoModal therefore returns
            // IDCANCEL although the slot was written.
            dialog.PostMessage(WM_COMMAND, IDCANCEL, 0);
        });
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(noticeHidden);
    EXPECT_EQ(Text(Stored("board3")), "Fourth slot\n4k3/8/8/8/8/8/8/4K3 b - - 0 1\n");
}

} // namespace
