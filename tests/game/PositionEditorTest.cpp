// The position editor: its palette, its board, the checks before a position
// is played or stored, and what the document makes of its result.

#include "game/Display.h"
#include "game/GamePositionDlg.h"
#include "game/SetupBoardView.h"
#include "game/SlotDlg.h"

#include "engine/Movegen.h"
#include "engine/PositionHistory.h"
#include "engine/San.h"
#include "platform/base/CodePage.h"
#include "platform/gfx/PngWriter.h"
#include "platform/ui/Screen.h"
#include "tests/common/TestOutput.h"
#include "tests/game/BoardTextSupport.h"
#include "tests/game/GameCommandFixture.h"
#include "tests/game/SkinFixture.h"
#include "toolkit/SkinButton.h"
#include "toolkit/SkinEdit.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstdlib>
#include <sstream>

namespace {

using boardtext::Fen;
using boardtext::FromFen;

constexpr UINT W6E = 2025, W1E = 2020, W2E = 2021, B1E = 2010, B5E = 2014;

class PositionEditorTest : public GameCommandTest {
protected:
    // The next dialog is the editor: script runs in its modal loop.
    void Edit(std::function<void(CGamePositionDlg&)> script)
    {
        m_frame->Then([this, script](CDialog& d) {
            auto* editor = dynamic_cast<CGamePositionDlg*>(&d);
            EXPECT_NE(editor, nullptr);
            if (editor)
                m_tasks.Post([editor, script] { script(*editor); });
            return d.DoModal();
        });
    }
    // A click on a layout button, as the button reports it.
    static void Click(CGamePositionDlg& d, UINT id)
    {
        CSkinButton* b = d.FindButton(nullptr, id);
        ASSERT_NE(b, nullptr) << id;
        d.SendMessage(WM_COMMAND, id, reinterpret_cast<LPARAM>(b->m_hWnd));
    }
    // The palette's piece on a square (column, row as the editor counts).
    static void Put(CGamePositionDlg& d, UINT palette, int column, int row)
    {
        Click(d, palette);
        d.OnBoardClick(column, row);
    }
    static Piece At(CGamePositionDlg& d, const char* square) { return d.GetEditedBoard()[Square::Parse(square)]; }
    void ChooseFile(const std::string& path)
    {
        m_frame->Then([path](CDialog& d) {
            plat::InjectText(Cp1251ToUtf8(path));
            plat::InjectKeyPress(VK_RETURN);
            return d.DoModal();
        });
    }
};

TEST_F(PositionEditorTest, PaletteLimitsRemoveTheLastPieceAndMarkTheButton)
{
    Edit([](CGamePositionDlg& d) {
        EXPECT_EQ(d.FindButton(nullptr, W6E)->m_marked, 1);   // the initial position's eight
        Click(d, 2002);                          // CLEARALL
        EXPECT_EQ(d.FindButton(nullptr, W6E)->m_marked, 0);
        Click(d, W6E);
        for (int column = 0; column < 8; ++column)
            d.OnBoardClick(column, 6);           // a2 ... h2
        CSkinButton* pawns = d.FindButton(nullptr, W6E);
        EXPECT_EQ(pawns->m_marked, 1);
        EXPECT_EQ(pawns->m_checkState, 0);       // marked buttons are not checked
        Click(d, W6E);                           // ignored
        EXPECT_EQ(pawns->m_checkState, 0);
        d.OnBoardClick(0, 5);
        EXPECT_TRUE(At(d, "a3").IsEmpty());
        // A ninth pawn placed otherwise: the last in square order goes.
        d.GetEditedBoard()[Square::Parse("a3")] = Piece(Pawn, White);
        d.UpdatePieceButtons();
        EXPECT_EQ(At(d, "a3"), Piece(Pawn, White));
        EXPECT_TRUE(At(d, "h2").IsEmpty());
        // The eraser unmarks.
        Put(d, 2008, 0, 5);
        EXPECT_TRUE(At(d, "a3").IsEmpty());
        EXPECT_EQ(pawns->m_marked, 0);
        // A second queen on d1 while one stands on d8: d1 comes later.
        Put(d, W2E, 3, 0);
        Put(d, W2E, 3, 7);
        EXPECT_EQ(At(d, "d8"), Piece(Queen, White));
        EXPECT_TRUE(At(d, "d1").IsEmpty());
        EXPECT_EQ(d.FindButton(nullptr, W2E)->m_marked, 1);
        // Black's pieces have their own count.
        Put(d, 2011, 4, 0);
        EXPECT_EQ(At(d, "e8"), Piece(Queen, Black));
        Click(d, 2030);                          // CLOSE
    });
    const std::string before = Fen(m_doc->m_board);
    m_doc->OnPositionEditor();
    EXPECT_EQ(Fen(m_doc->m_board), before);      // CLOSE changes nothing
}

TEST_F(PositionEditorTest, ClicksFindTheirCellsOfThirtyFourPixels)
{
    Edit([](CGamePositionDlg& d) {
        CSetupBoardView* view = d.GetEditorView();
        ASSERT_NE(view, nullptr);
        CRect r;
        view->GetWindowRect(&r);
        EXPECT_EQ(r.Width(), 272);
        EXPECT_EQ(r.Height(), 276);
        EXPECT_EQ(view->GetDlgCtrlID(), 101);
        Click(d, 2002);
        Click(d, B5E);
        const struct {
            int x, y;
            const char* square;
        } clicks[] = {
            // Columns of 272 / 8 = 34 pixels, rows of 276 / 8 = 34.5: x 34 is
            // the b-file, y 34 still the eighth rank, the last pixel rows h1.
            {0, 0, "a8"},   {33, 34, "a8"},  {34, 35, "b7"},
            {136, 271, "e1"}, {271, 272, "h1"}, {271, 275, "h1"},
        };
        for (const auto& c : clicks) {
            Click(d, 2002);
            Click(d, B5E);
            plat::InjectClick(r.left + c.x, r.top + c.y);
            PumpPending();
            EXPECT_EQ(At(d, c.square), Piece(Rook, Black)) << c.x << "," << c.y;
            int pieces = 0;
            for (int n = 0; n < 64; ++n)
                pieces += !d.GetEditedBoard()[Square(n)].IsEmpty();
            EXPECT_EQ(pieces, 1);
        }
        // The view never takes the focus from the palette.
        EXPECT_NE(CWnd::GetFocus(), view);
        Click(d, 2030);
    });
    m_doc->OnPositionEditor();
}

TEST_F(PositionEditorTest, StartPlaysTheTwoKingsWithTheSideFromBW)
{
    for (const bool blackFirst : {false, true}) {
        m_dialogMessages.clear();
        int stillOpen = 0;
        Edit([&](CGamePositionDlg& d) {
            Click(d, 2002);
            Put(d, W1E, 4, 7);                   // Ke1
            Click(d, 2004);                      // START: Black has no king
            stillOpen += d.IsWindowVisible();
            Put(d, B1E, 4, 0);                   // ke8
            if (blackFirst)
                Click(d, 2037);
            Click(d, 2004);
        });
        m_doc->OnPositionEditor();
        EXPECT_EQ(m_dialogMessages, std::vector<std::string>{"Not enough kings"});
        EXPECT_EQ(stillOpen, 1);
        const char* expected = blackFirst ? "4k3/8/8/8/8/8/8/4K3 b - - 0 1" : "4k3/8/8/8/8/8/8/4K3 w - - 0 1";
        EXPECT_EQ(Fen(m_doc->m_board), expected);
        EXPECT_EQ(m_doc->m_board.HashCode(), FromFen(expected).HashCode());
        EXPECT_EQ(m_doc->m_engineColor, blackFirst ? White : Black);
        // The new game's clock runs for the side the position gives the move.
        EXPECT_EQ(m_clock.GetSide(), blackFirst ? Black : White);
        EXPECT_EQ(m_log->GetCount(), 0);
        EXPECT_EQ(m_doc->m_pHistory->GetCount(), 0);
        EXPECT_EQ(PositionCentre(), 0);
    }
}

TEST_F(PositionEditorTest, PositionsThatCannotBePlayedAreRefused)
{
    const struct {
        const char* pieces;  // square and piece letter pairs
        Color side;
        const char* message; // empty: playable
    } cases[] = {
        {"e1K e8k", White, ""},
        {"e1K", White, "Not enough kings"},
        {"e8k", Black, "Not enough kings"},
        {"", White, "Not enough kings"},
        {"e1K e8k a8P", White, "Illegal position!"},   // a White pawn on the last rank
        {"e1K e8k h1p", Black, "Illegal position!"},   // a Black pawn on its last rank
        {"e1K e8k a1P", White, "Illegal position!"},   // a pawn on its own first rank
        {"e1K e8k e2R", White, "Illegal position!"},   // Black, not to move, is in check
        {"e1K e8k e2R", Black, ""},                    // Black to move in check is a game
    };
    CPoint origin(0, 0);
    CGamePositionDlg dialog(m_doc.get(), nullptr, &origin, nullptr);
    for (const auto& c : cases) {
        Board& board = dialog.GetEditedBoard();
        board.MakeEmpty();
        std::istringstream words(c.pieces);
        for (std::string word; words >> word;) {
            const char letter = word[2];
            const Color colour = letter >= 'a' ? Black : White;
            const PieceType type = PieceTypeFromChar(static_cast<char>(letter >= 'a' ? letter - 32 : letter));
            board[Square::Parse(word.c_str())] = Piece(type, colour);
        }
        m_dialogMessages.clear();
        const BOOL valid = dialog.ValidatePosition(c.side);
        EXPECT_EQ(valid, c.message[0] == 0) << c.pieces;
        EXPECT_EQ(m_dialogMessages, c.message[0] ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << c.pieces;
        Board playable;
        EXPECT_EQ(dialog.GetPlayablePosition(c.side, playable), valid) << c.pieces;
    }
}

TEST_F(PositionEditorTest, RookRemovedMeansNoCastlingOnItsSide)
{
    Edit([](CGamePositionDlg& d) {
        Click(d, 2000);                           // INITPOS
        Click(d, 2008);
        for (int column : {5, 6, 7})
            d.OnBoardClick(column, 7);            // f1, g1, h1 erased
        Click(d, 2004);
    });
    m_doc->OnPositionEditor();
    EXPECT_EQ(Fen(m_doc->m_board), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQK3 w Qkq - 0 1");
    EXPECT_FALSE(m_doc->IsLegalMove(m_doc->m_board, Square::Parse("e1"), Square::Parse("g1")));
    EXPECT_TRUE(SanToMove(m_doc->m_board, White, "O-O").IsNull());
    // Every move the generator offers can be made.
    Move moves[MAX_MOVES];
    MoveGenerator generator(m_doc->m_board, 0, Move());
    const int count = generator.GenerateMoves(moves, 0, 0);
    for (int i = 0; i < count; ++i) {
        EXPECT_NE(moves[i].Image(), std::string("e1-g1"));
        Board after = m_doc->m_board;
        after.MakeMove(DetailedMove(m_doc->m_board, moves[i]));
    }
}

TEST_F(PositionEditorTest, CurrentGameComesWithoutItsEnPassantSquare)
{
    m_doc->m_board = FromFen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
    Edit([](CGamePositionDlg& d) {
        Click(d, 2002);
        Click(d, 2001);                           // CURRGAME
        EXPECT_EQ(At(d, "e4"), Piece(Pawn, White));
        Click(d, 2037);                           // Black first, as in the game
        Click(d, 2004);
    });
    m_doc->OnPositionEditor();
    EXPECT_EQ(Fen(m_doc->m_board), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
}

TEST_F(PositionEditorTest, QuickSaveStoresTheEditedPositionInASlotAndPlaysIt)
{
    Edit([](CGamePositionDlg& d) {
        Click(d, 2002);
        Put(d, W1E, 6, 7);                        // Kg1
        Put(d, B1E, 6, 0);                        // kg8
        Click(d, 2032);                           // QUICSAVE
    });
    m_frame->Then([this](CDialog& d) {
        auto* slots = dynamic_cast<CSlotDlg*>(&d);
        EXPECT_NE(slots, nullptr);
        m_tasks.Post([this, slots] {
            for (const auto& e : slots->GetEdits())
                if (e->GetName() == "EDIT2") {
                    e->SetWindowText("Quick");
                    e->SetFocus();
                }
            slots->PostMessage(WM_COMMAND, IDOK, 0);
            m_tasks.Post([slots] { slots->PostMessage(WM_COMMAND, IDCANCEL, 0); });
        });
        return d.DoModal();
    });
    m_doc->OnPositionEditor();
    EXPECT_EQ((std::vector<std::string>{m_frame->m_dialogs.begin(), m_frame->m_dialogs.end()}),
              (std::vector<std::string>{"gameposition", "saveboard"}));
    EXPECT_EQ(Fen(m_doc->m_board), "6k1/8/8/8/8/8/8/6K1 w - - 0 1");
    const std::vector<BYTE> slot = Stored("board1");
    EXPECT_EQ(std::string(slot.begin(), slot.end()), "Quick\n6k1/8/8/8/8/8/8/6K1 w - - 0 1\n");
    EXPECT_EQ(PositionCentre(), 1);
}

TEST_F(PositionEditorTest, SaveAndLoadUseBoardFilesAndKeepTheEditorOpen)
{
    const std::string path = Home() + "/edited.gmc";
    Edit([this, path](CGamePositionDlg& d) {
        Click(d, 2002);
        Put(d, W1E, 0, 7);
        Put(d, B1E, 7, 0);
        Click(d, 2006);                           // SAVE, through the chooser above
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_EQ(Fen(m_doc->m_board), "7k/8/8/8/8/8/8/K7 w - - 0 1");
        std::ofstream(Home() + "/other.gmc") << "4k3/8/8/8/8/8/8/4K2R w K - 0 1\n";
        ChooseFile(Home() + "/other.gmc");
        Click(d, 2005);                           // LOAD
        EXPECT_EQ(At(d, "h1"), Piece(Rook, White));
        EXPECT_EQ(Fen(d.GetEditedBoard()), "4k3/8/8/8/8/8/8/4K2R w K - 0 1");
        Click(d, 2030);
    });
    ChooseFile(path);
    Registry().SetInt("positioncentr", 1);
    m_doc->OnPositionEditor();
    std::ifstream saved(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), "7k/8/8/8/8/8/8/K7 w - - 0 1\n");
    EXPECT_EQ(Fen(m_doc->m_board), "4k3/8/8/8/8/8/8/4K2R w K - 0 1");
    EXPECT_EQ(PositionCentre(), 0);
}

TEST_F(PositionEditorTest, QuickLoadOpensTheBoardSlots)
{
    m_frame->Answer(2031);                        // QUICLOAD
    m_frame->Answer(IDCANCEL);
    m_doc->OnPositionEditor();
    EXPECT_EQ(m_frame->m_dialogs, (std::vector<std::string>{"gameposition", "loadboard"}));
    EXPECT_EQ(PositionCentre(), 1);
}

// The editor's board draws the board view's flat pictures over its face.
class EditorDrawingTest : public PositionEditorTest {
protected:
    void SetUp() override
    {
        PositionEditorTest::SetUp();
        SKIP_WITHOUT_DEFAULT_SKIN();
        Display::SetSkinFolder(SKIN_MODULE_DIR);
        m_display.LoadSkins(DEFAULT_SKIN_MODULE, DEFAULT_SKIN_MODULE, DEFAULT_SKIN_MODULE);
        ASSERT_TRUE(m_display.HasSkin());
    }
    void TearDown() override
    {
        Display::SetSkinFolder(SKIN_FOLDER);
        PositionEditorTest::TearDown();
    }
    Display m_display;
};

TEST_F(EditorDrawingTest, PiecesStandInTheirCellsOverTheFace)
{
    m_doc->m_board = FromFen("4k3/8/8/8/8/8/8/R3K3 w Q - 0 1");
    CPoint origin(0, 0);
    CGamePositionDlg dialog(m_doc.get(), &m_display, &origin, m_frame->GetWindow());
    ASSERT_TRUE(dialog.CreateModeless());
    PumpPending();
    CSetupBoardView* view = dialog.GetEditorView();
    ASSERT_NE(view, nullptr);
    CRect r;
    view->GetWindowRect(&r);
    // Differences from the face picture in a cell's middle (the pieces'
    // outlines fill it), counted over a small box.
    const auto changed = [&](int column, int row) {
        int n = 0;
        const CJpegImage& face = dialog.GetFace();
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) {
                const int x = 102 + column * 34 + 17 + dx;
                const int y = 69 + row * 34 + 17 + dy;
                const std::uint8_t* p = face.GetPixels() + y * face.GetPitch() + x * 3;
                const std::uint32_t shown = plat::Screen::Get().Framebuffer().GetPixel(r.left - 102 + x, r.top - 69 + y);
                const int red = static_cast<int>((shown >> 16) & 0xFF), green = static_cast<int>((shown >> 8) & 0xFF),
                          blue = static_cast<int>(shown & 0xFF);
                n += std::abs(red - p[2]) + std::abs(green - p[1]) + std::abs(blue - p[0]) > 48;
            }
        return n;
    };
    EXPECT_GT(changed(4, 7), 20);   // e1
    EXPECT_GT(changed(0, 7), 20);   // a1
    EXPECT_GT(changed(4, 0), 20);   // e8
    EXPECT_EQ(changed(4, 4), 0);    // e4
    EXPECT_EQ(changed(3, 7), 0);    // d1

    // A click puts the checked piece there and shows it at once.
    Click(dialog, W2E);
    plat::InjectClick(r.left + 3 * 34 + 17, r.top + 4 * 34 + 17);   // d4
    PumpPending();
    EXPECT_EQ(At(dialog, "d4"), Piece(Queen, White));
    EXPECT_GT(changed(3, 4), 20);
    plat::SavePng(plat::Screen::Get().Framebuffer(), TestOutputPath("editor-board.png"));
    dialog.DestroyWindow();
}

} // namespace
