/*
 * Runs the modal promotion dialog for one side and turns the radio left checked into a piece type.
 */
#include "game/PromotionDialog.h"

#include "game/DocumentDialogs.h"
#include "game/GameFrame.h"
#include "toolkit/SkinDialog.h"

PieceType PromotionFromRadio(int checkedId)
{
    switch (checkedId) {
    case PROMOTE_ROOK:
        return Rook;
    case PROMOTE_KNIGHT:
        return Knight;
    case PROMOTE_BISHOP:
        return Bishop;
    default:
        return Queen;
    }
}

PieceType AskPromotionPiece(Color side)
{
    // The dialog is given a pointer to this local, which therefore has to outlive the modal run.
    CPoint origin = GameDialogOrigin();
    CSkinDialog dialog(side == White ? "promotew" : "promoteb", &origin, GameDialogParent(), FALSE, 1);
    RunGameDialog(dialog);
    return PromotionFromRadio(dialog.GetCheckedId());
}
