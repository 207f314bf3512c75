/*
 * Runs a modal folder picker over one FolderList, which holds the rows, and one list box, which
 * shows them. DoModal sizes the dialog and clears the old answer, OnInitDialog makes the controls
 * and settles the start folder, and from there each move goes through ShowFolder, which reads the
 * folder, refills the list and updates the path line. List row i is entry i, so a selection can be
 * looked up directly as long as the two are refreshed together.
 */
#include "platform/app/FolderDialog.h"

#include "platform/ui/Screen.h"

#include <system_error>

namespace {

constexpr UINT ID_LIST = 1120;
constexpr int WIDTH = 400;
constexpr int HEIGHT = 340;

} // namespace

CFolderDialog::CFolderDialog(const char* title, const char* startFolder, CWnd* parent)
    : CDialog(parent), m_title(title ? title : ""), m_start(startFolder ? startFolder : "")
{
    OnNotify(ID_LIST, LBN_DBLCLK, [this] {
        const int i = SelectedFolder();
        if (i >= 0)
            ShowFolder(m_folder.Entries()[static_cast<std::size_t>(i)].path);
    });
}

int CFolderDialog::DoModal()
{
    const CSize screen = plat::Screen::Get().Size();
    DialogTemplate t;
    t.rect = CRect((screen.cx - WIDTH) / 2, (screen.cy - HEIGHT) / 2, (screen.cx + WIDTH) / 2, (screen.cy + HEIGHT) / 2);
    t.caption = "Browse for Folder";
    InitModalIndirect(t);
    // Emptied before the dialog runs, so a cancelled second run does not return the folder chosen
    // in the first.
    m_chosen.Empty();
    return CDialog::DoModal();
}

BOOL CFolderDialog::OnInitDialog()
{
    const int top = CaptionHeight() + 10;
    m_titleLabel.Create(m_title, WS_VISIBLE, CRect(12, top, WIDTH - 12, top + 18), this);
    m_folderPath.Create("", WS_VISIBLE, CRect(12, top + 22, WIDTH - 12, top + 40), this);
    m_list.Create(WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY | LBS_HASSTRINGS, CRect(12, top + 46, WIDTH - 12, HEIGHT - 46),
                  this, ID_LIST);
    const int by = HEIGHT - 36;
    m_ok.Create("OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, CRect(WIDTH - 184, by, WIDTH - 100, by + 24), this,
                IDOK);
    m_cancel.Create("Cancel", WS_VISIBLE | WS_TABSTOP, CRect(WIDTH - 92, by, WIDTH - 12, by + 24), this, IDCANCEL);

    std::error_code ec;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    std::filesystem::path start = m_start.IsEmpty() ? cwd : plat::FolderList::Resolve(cwd, m_start);
    // A start that names a file also falls back, and so does one whose status cannot be read,
    // since is_directory then answers false.
    if (!std::filesystem::is_directory(start, ec))
        start = cwd;
    ShowFolder(start);
    GotoDlgCtrl(&m_list);
    // FALSE because GotoDlgCtrl has already placed the focus.
    return FALSE;
}

void CFolderDialog::ShowFolder(const std::filesystem::path& folder)
{
    // Empty patterns match no file, so the rows are folders alone.
    m_folder.Read(folder, std::string());
    m_folder.Fill(m_list);
    m_folderPath.SetWindowText(plat::FolderList::Shown(m_folder.Folder()));
}

int CFolderDialog::SelectedFolder() const
{
    const int i = m_list.GetCurSel();
    if (i < 0 || i >= static_cast<int>(m_folder.Entries().size()))
        return -1;
    return m_folder.Entries()[static_cast<std::size_t>(i)].folder ? i : -1;
}

void CFolderDialog::OnOK()
{
    // Return in the list opens the selected folder; the OK button chooses.
    const int i = SelectedFolder();
    CWnd* focus = GetFocus();
    if (i >= 0 && focus == &m_list) {
        ShowFolder(m_folder.Entries()[static_cast<std::size_t>(i)].path);
        return;
    }
    std::filesystem::path chosen = m_folder.Folder();
    // With /a/b shown, OK on "[c]" gives /a/b/c, but on "[..]" gives /a/b itself.
    if (i >= 0 && m_folder.Entries()[static_cast<std::size_t>(i)].shown != CString("[..]"))
        chosen = m_folder.Entries()[static_cast<std::size_t>(i)].path;
    m_chosen = plat::FolderList::Shown(chosen.lexically_normal());
    EndDialog(IDOK);
}
