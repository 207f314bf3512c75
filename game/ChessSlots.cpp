/*
 * Loads and saves single board positions, in numbered registry slots or in .gmc files the user
 * picks. Slot commands share one dialog runner, whose empty result ends the command; file commands
 * use the board's stream operators. Both loads set m_board first, then call ResetGame and refresh
 * the views and the turn indicator. A text that cannot be read leaves the initial position and a
 * message.
 */
#include "game/Chess.h"

#include "engine/BoardText.h"
#include "game/BoardSlot.h"
#include "game/ChessApp.h"
#include "game/GameCommands.h"
#include "game/DocumentDialogs.h"
#include "game/GameDialogs.h"
#include "game/NetDialog.h"
#include "game/SlotDlg.h"
#include "platform/app/FileDialog.h"
#include "platform/app/MessageBox.h"
#include "platform/base/CodePage.h"

#include <fstream>
#include <optional>

namespace {

constexpr const char* BOARD_PREFIX = "board";
constexpr const char* BAD_FORMAT = "Bad format in file!";
constexpr const char* SAVE_ERROR = "Error saving file!";

// The board-file chooser; TRUE and a path, or FALSE when the user left it.
BOOL ChooseBoardFile(BOOL open, CString& path)
{
    CFileDialog dialog(open, "gmc", "*.gmc", OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT,
                       "Board file (*.gmc)|*.gmc||", GameDialogParent());
    if (RunGameDialog(dialog) != IDOK)
        return FALSE;
    path = dialog.GetPathName();
    return !path.IsEmpty();
}

// Runs a board-slot dialog. Its GAME_POSITION button opens the position
// editor; that and IDCANCEL give nothing, any other result is answered.
std::optional<int> RunBoardSlotDialog(Chess& document, const char* layout)
{
    CPoint origin = GameDialogOrigin();
    CSlotDlg dialog(layout, &origin, GameDialogParent(), BOARD_PREFIX, &document);
    const int result = RunGameDialog(dialog);
    if (result == IDCANCEL)
        return std::nullopt;
    if (result == static_cast<int>(IDC_GAME_POSITION)) {
        document.OnPositionEditor();
        return std::nullopt;
    }
    return result;
}

void ShowSaveBoardError()
{
    CWnd* parent = GameDialogParent();
    MessageBox(parent ? parent->m_hWnd : nullptr, SAVE_ERROR, "Save Board", MB_OK | MB_ICONERROR);
}

} // namespace

BOOL Chess::SaveBoardToSlot(int slot, const CString& title)
{
    std::string value;
    // Evaluated left to right: the slot range is checked first, and EncodeBoardSlot fills value
    // before WriteSlotValue stores it.
    if (slot < 0 || slot >= SLOT_COUNT || !EncodeBoardSlot(title, m_board, value) ||
        !WriteSlotValue(GetAppRegistry(), BOARD_PREFIX, slot, value)) {
        ShowMessage(SAVE_ERROR);
        return FALSE;
    }
    return TRUE;
}

void Chess::OnLoadBoard()
{
    if (!BeginGameReplacingCommand(*this, ID_LOAD_BOARD))
        return;
    ClearHint();
    // Set before the dialog runs, so even a cancelled load makes OnSaveBoard open the slot dialog
    // from now on.
    SetSaveOpensSlotDialog(GetAppRegistry(), TRUE);

    const std::optional<int> result = RunBoardSlotDialog(*this, "loadboard");
    // Slot buttons have consecutive ids, so IDC_SLOT_FIRST + 2 means slot 2; any other result ends
    // the command with the board untouched.
    if (!result || *result < static_cast<int>(IDC_SLOT_FIRST) || *result > static_cast<int>(IDC_SLOT_LAST))
        return;
    const std::vector<BYTE> value = ReadSlotValue(GetAppRegistry(), BOARD_PREFIX, *result - IDC_SLOT_FIRST);
    if (value.empty())
        return;

    // A text the reader refuses leaves the initial position.
    m_board.Reset();
    const bool read = DecodeBoardSlot(value, m_board);
    UpdateViews();
    if (!read)
        ShowMessage(BAD_FORMAT);
    ResetGame();
    UpdateViews();
    ShowTurnIndicator(PLAYER_LOCAL);
}

void Chess::OnSaveBoard()
{
    if (InterruptSearchFor(ID_SAVE_BOARD))
        return;
    // With the preference off, the save command opens the position editor instead of the slot
    // dialog.
    if (!SaveOpensSlotDialog(GetAppRegistry())) {
        OnPositionEditor();
        return;
    }
    // Saving happens inside the dialog; leaving it by load_cancel keeps the
    // slot dialog as the save button's choice.
    if (RunBoardSlotDialog(*this, "saveboard"))
        SetSaveOpensSlotDialog(GetAppRegistry(), TRUE);
}

void Chess::OnLoadBoardFile()
{
    // The load is not repeated after an interrupted search.
    if (!BeginGameReplacingCommand(*this, ID_LOAD_BOARD_FILE))
        return;
    CString path;
    if (!ChooseBoardFile(TRUE, path))
        return;
    ClearHint();
    // The path is held in code page 1251, while the stream gets it as UTF-8.
    std::ifstream file(Cp1251ToUtf8(path.Str()), std::ios::binary);
    bool bad = false;
    if (file) {
        file >> m_board;
        bad = file.fail();
        // A failed extraction may have changed part of the board already, so it is set up afresh.
        if (bad)
            m_board.Reset();
    }
    ResetGame();
    UpdateViews();
    ShowTurnIndicator(PLAYER_LOCAL);
    if (bad)
        ShowMessage(BAD_FORMAT);
}

void Chess::OnSaveBoardFile()
{
    CString path;
    if (!ChooseBoardFile(FALSE, path))
        return;
    std::ofstream file(Cp1251ToUtf8(path.Str()), std::ios::binary | std::ios::trunc);
    if (file)
        file << m_board;
    // Closing flushes the buffered text; a failure there sets the stream's fail state, so the test
    // below also catches write errors that the output operator did not see.
    if (file)
        file.close();
    if (!file)
        ShowSaveBoardError();
}
