#include "game/SkinsDlg.h"

#include "game/SkinFolder.h"
#include "platform/store/Registry.h"
#include "toolkit/ImgView.h"
#include "toolkit/LayoutReader.h"

namespace {

const char SKIN_DIALOG_ROLE[] = "skindlg";

// The pieces of a preview row, in drawing order; each is the colour prefix
// plus this word, with the mask prefix plus this word as its alpha.
const char* const PIECE_WORDS[] = {"PESHKA", "HORSE", "SLON", "LADYA", "FERS", "KOROL"};

bool IsRole(int id)
{
    return id >= static_cast<int>(CSkinsDlg::FIRST_ROLE) &&
           id < static_cast<int>(CSkinsDlg::FIRST_ROLE) + SKIN_ROLE_COUNT;
}

SkinRole RoleOf(UINT id)
{
    return static_cast<SkinRole>(id - CSkinsDlg::FIRST_ROLE);
}


// The geometry of one row of pieces: where its first piece goes, how far
// each next one moves, and how the Black row is moved from the White one.
struct PieceRow {
    const char* colours[2]; // Black, White
    const char* mask;
    int step;
    CPoint blackShift;
};

// The first piece's rectangle of a row in a flat preview: 54 wide, as high
// as the pawn's proportions give.
CRect FlatFirstRect(const CJpegImage& pawn)
{
    const int height = pawn.IsEmpty() || pawn.GetWidth() <= 0 ? 54 : 54 * pawn.GetHeight() / pawn.GetWidth();
    return CRect(14, 28, 14 + 54, 28 + height);
}

// In a perspective preview the height comes from the whole-number ratio of
// the pawn's height to its width, the width from the height.
CRect VolumeFirstRect(const CJpegImage& pawn)
{
    if (pawn.IsEmpty() || pawn.GetWidth() <= 0 || pawn.GetHeight() <= 0)
        return CRect(10, 30, 10 + 44, 30 + 44);
    const int height = (pawn.GetHeight() / pawn.GetWidth()) * 22 + 44;
    const int width = height * pawn.GetWidth() / pawn.GetHeight();
    return CRect(10, 30, 10 + width, 30 + height);
}

} // namespace

CSkinsDlg::CSkinsDlg(CPoint* position, CWnd* parent, CRegistry& registry, std::string folder)
    : CSkinDialog("skins", position, parent, FALSE, 1), m_registry(registry), m_folder(std::move(folder))
{
}

CSkinsDlg::~CSkinsDlg()
{
    if (m_previewView && CWnd::FromHandle(m_previewWindow) == m_previewView)
        m_previewView->DestroyWindow();
}

CString CSkinsDlg::GetCurrentName(SkinRole role) const
{
    const auto& names = m_names[role];
    const int i = m_current[role];
    return i >= 0 && i < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(i)] : CString();
}

void CSkinsDlg::ScanSkins()
{
    SkinFolder folder(m_folder);
    folder.Scan();
    std::array<CString, SKIN_ROLE_COUNT> stored;
    // A stored name matches a module without regard to case; a module of
    // exactly that name wins over one that differs in case only.
    std::array<bool, SKIN_ROLE_COUNT> exact{};
    for (int r = 0; r < SKIN_ROLE_COUNT; ++r) {
        m_registry.GetString(SKIN_ROLES[static_cast<std::size_t>(r)].registryValue, &stored[static_cast<std::size_t>(r)],
                             DEFAULT_SKIN_MODULE);
        m_names[static_cast<std::size_t>(r)].clear();
        m_previews[static_cast<std::size_t>(r)].clear();
        m_current[static_cast<std::size_t>(r)] = 0;
    }
    for (const SkinFolder::Module& module : folder.Modules())
        for (std::size_t r = 0; r < SKIN_ROLE_COUNT; ++r) {
            if (!module.roles[r])
                continue;
            m_previews[r].push_back(nullptr);
            m_names[r].push_back(module.name);
            const bool same = module.name == stored[r];
            if (same || (!exact[r] && module.name.CompareNoCase(stored[r]) == 0)) {
                m_current[r] = static_cast<int>(m_names[r].size()) - 1;
                exact[r] = exact[r] || same;
            }
        }
}

void CSkinsDlg::CreateView(const char* rest)
{
    CLayoutReader in(rest ? rest : "");
    const int left = in.ReadInt();
    const int top = in.ReadInt();
    const int right = in.ReadInt();
    const int bottom = in.ReadInt();
    ScanSkins();
    m_previewWidth = right - left;
    m_previewHeight = bottom - top;
    m_emptyPreview.CreateFilled(m_previewWidth, m_previewHeight, PREVIEW_BACKGROUND);

    int role = static_cast<int>(FIRST_ROLE);
    m_registry.GetInt(SKIN_DIALOG_ROLE, &role, static_cast<int>(FIRST_ROLE));
    // A stored role that is none of the three reads as the first.
    if (!IsRole(role))
        role = static_cast<int>(FIRST_ROLE);
    PresetCheck(static_cast<UINT>(role));

    auto* view = new CImgView();
    if (const CJpegImage* preview = GetPreview(static_cast<UINT>(role)))
        view->CopyImage(*preview);
    CPoint at(left, top);
    if (!view->CreateAt(&at, this, 100)) {
        delete view; // no window: it is still ours
        return;
    }
    m_previewView = view;
    m_previewWindow = view->m_hWnd;
}

const CJpegImage* CSkinsDlg::GetPreview(UINT role)
{
    if (!IsRole(static_cast<int>(role)))
        return nullptr;
    const SkinRole r = RoleOf(role);
    auto& previews = m_previews[r];
    const int i = m_current[r];
    if (i < 0 || i >= static_cast<int>(previews.size()))
        return &m_emptyPreview;
    std::unique_ptr<CJpegImage>& preview = previews[static_cast<std::size_t>(i)];
    if (!preview) {
        preview = std::make_unique<CJpegImage>();
        preview->CreateFilled(m_previewWidth, m_previewHeight, PREVIEW_BACKGROUND);
        SkinFolder folder(m_folder);
        if (auto module = folder.Open(m_names[r][static_cast<std::size_t>(i)]))
            BuildPreview(r, module.get(), *preview);
        // Compositing leaves the last piece's area as the region of
        // interest; the preview is used whole.
        preview->ResetRoi();
    }
    return preview.get();
}

void CSkinsDlg::BuildPreview(SkinRole role, const plat::ResourceModule* module, CJpegImage& preview) const
{
    if (role == SKIN_BOARD) {
        CJpegImage board;
        if (board.LoadFromResource("BOARDPREVIEW", module)) {
            CRect at(0, 0, board.GetWidth(), board.GetHeight());
            board.CompositeOnto(&preview, at, 255);
        }
        return;
    }
    const PieceRow row = role == SKIN_PLAIN ? PieceRow{{"BP", "WP"}, "MP", 54, CPoint(20, -5)}
                                            : PieceRow{{"BV", "WV"}, "MV", 50, CPoint(20, -20)};
    // The Black row first, then the White row over it, nearer the viewer.
    for (int colour = 0; colour < 2; ++colour) {
        CRect at;
        for (int k = 0; k < 6; ++k) {
            CJpegImage piece;
            const CString colourName = CString(row.colours[colour]) + PIECE_WORDS[k];
            const CString maskName = CString(row.mask) + PIECE_WORDS[k];
            piece.LoadWithAlpha(colourName, maskName, 255, module);
            piece.SwapRedBlue();
            if (k == 0) {
                at = role == SKIN_PLAIN ? FlatFirstRect(piece) : VolumeFirstRect(piece);
                if (colour == 0)
                    at.OffsetRect(row.blackShift);
            }
            if (!piece.IsEmpty()) {
                CRect target = at;
                piece.CompositeOnto(&preview, target, 255);
            }
            at.OffsetRect(row.step, 0);
        }
    }
}

void CSkinsDlg::ShowPreview(UINT role)
{
    if (!m_previewView || CWnd::FromHandle(m_previewWindow) != m_previewView)
        return;
    if (const CJpegImage* preview = GetPreview(role))
        m_previewView->CopyImage(*preview);
    m_previewView->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CSkinsDlg::OnButton(const CString& name, UINT id)
{
    if (name == "SKINOK") {
        const int checked = GetCheckedId();
        if (IsRole(checked))
            m_registry.SetInt(SKIN_DIALOG_ROLE, static_cast<DWORD>(checked));
        for (int r = 0; r < SKIN_ROLE_COUNT; ++r) {
            const CString chosen = GetCurrentName(static_cast<SkinRole>(r));
            if (!chosen.IsEmpty())
                m_registry.SetString(SKIN_ROLES[static_cast<std::size_t>(r)].registryValue, chosen);
        }
        return FALSE;
    }
    if (name == "SKINCANCEL")
        return FALSE;

    const int step = name == "UP" ? 1 : name == "DOWN" ? -1 : 0;
    const bool radio = IsRole(static_cast<int>(id));
    const int role = radio ? static_cast<int>(id) : GetCheckedId();
    if (IsRole(role)) {
        const SkinRole r = RoleOf(static_cast<UINT>(role));
        const int count = static_cast<int>(m_names[r].size());
        if (count > 0)
            m_current[r] = (m_current[r] + step + count) % count;
        ShowPreview(static_cast<UINT>(role));
    }
    // A radio click goes on to the dialog, which checks it.
    return radio ? FALSE : TRUE;
}
