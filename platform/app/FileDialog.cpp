/*
 * Runs a modal dialog that lists a folder and lets the user pick or type a file name. The
 * constructor settles the patterns, OnInitDialog builds the controls and ShowFolder fills the
 * list, again for each folder or pattern change. OK and a double click on a file both lead through
 * OnOK to Accept, which either navigates, refuses, or stores the path in m_chosen and lets the
 * dialog close. The getters at the end cut their answers out of m_chosen.
 */
#include "platform/app/FileDialog.h"

#include "platform/app/MessageBox.h"
#include "platform/base/CodePage.h"
#include "platform/ui/Screen.h"

#include <system_error>

namespace {

constexpr UINT ID_LIST = 1120;
constexpr UINT ID_NAME = 1152;
constexpr int WIDTH = 460;
constexpr int HEIGHT = 360;

bool HasWildcard(const CString& s) { return s.Find('*') >= 0 || s.Find('?') >= 0; }

} // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, const char* defaultExt, const char* fileName, DWORD flags,
                         const char* filter, CWnd* parent)
    : CDialog(parent), m_open(openFileDialog != FALSE), m_defaultExt(defaultExt ? defaultExt : ""),
      m_fileName(fileName ? fileName : "")
{
    m_ofn.Flags = flags;
    // "name|patterns|name|patterns||": the first pair.
    const std::string f = filter ? filter : "";
    // "Text|*.txt|All|*||" has its first bar at 4 and the next at 10, giving the name "Text" and
    // the 5 characters "*.txt". Without any bar both stay unset and the pattern becomes "*".
    const std::size_t bar = f.find('|');
    if (bar != std::string::npos) {
        m_filterName = CString(f.substr(0, bar));
        const std::size_t end = f.find('|', bar + 1);
        m_patterns = f.substr(bar + 1, end == std::string::npos ? std::string::npos : end - bar - 1);
    }
    if (m_patterns.empty())
        m_patterns = "*";
    // A wildcard given as the file name, such as "*.dat", replaces the filter's patterns and
    // leaves the name field empty.
    if (HasWildcard(m_fileName)) {
        m_patterns = m_fileName.Str();
        m_fileName.Empty();
    }
    OnNotify(ID_LIST, LBN_SELCHANGE, [this] { OnListSelect(); });
    OnNotify(ID_LIST, LBN_DBLCLK, [this] { OnListDoubleClick(); });
}

int CFileDialog::DoModal()
{
    const CSize screen = plat::Screen::Get().Size();
    DialogTemplate t;
    // Centred on the screen: at 1024 pixels wide the dialog runs from 282 to 742, which is WIDTH.
    t.rect = CRect((screen.cx - WIDTH) / 2, (screen.cy - HEIGHT) / 2, (screen.cx + WIDTH) / 2, (screen.cy + HEIGHT) / 2);
    t.caption = !m_ofn.lpstrTitle.IsEmpty() ? m_ofn.lpstrTitle : CString(m_open ? "Open" : "Save As");
    InitModalIndirect(t);
    // Clears the result of an earlier run, so a cancelled dialog does not hand back the old path.
    m_chosen.Empty();
    return CDialog::DoModal();
}

BOOL CFileDialog::OnInitDialog()
{
    const int top = CaptionHeight() + 10;
    m_folderLabel.Create("Folder:", WS_VISIBLE, CRect(12, top, 70, top + 18), this);
    m_folderPath.Create("", WS_VISIBLE, CRect(72, top, WIDTH - 12, top + 18), this);
    m_list.Create(WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY | LBS_HASSTRINGS, CRect(12, top + 24, WIDTH - 12, top + 224),
                  this, ID_LIST);
    m_nameLabel.Create("File name:", WS_VISIBLE, CRect(12, top + 236, 90, top + 254), this);
    m_name.Create(WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, CRect(92, top + 232, WIDTH - 12, top + 256),
                  this, ID_NAME);
    m_filterLabel.Create(m_filterName, WS_VISIBLE, CRect(92, top + 262, WIDTH - 12, top + 280), this);
    const int by = HEIGHT - 36;
    m_ok.Create(m_open ? "Open" : "Save", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                CRect(WIDTH - 184, by, WIDTH - 100, by + 24), this, IDOK);
    m_cancel.Create("Cancel", WS_VISIBLE | WS_TABSTOP, CRect(WIDTH - 92, by, WIDTH - 12, by + 24), this, IDCANCEL);

    // The error_code overloads report failure without throwing, so an unreadable folder does not
    // end the dialog with an exception.
    std::error_code ec;
    std::filesystem::path start = std::filesystem::current_path(ec);
    if (!m_ofn.lpstrInitialDir.IsEmpty())
        start = plat::FolderList::Resolve(start, m_ofn.lpstrInitialDir);
    // An initial folder that is missing or is a plain file falls back to the current one.
    if (!std::filesystem::is_directory(start, ec))
        start = std::filesystem::current_path(ec);
    ShowFolder(start);
    m_name.SetWindowText(m_fileName);
    GotoDlgCtrl(&m_name);
    // FALSE tells the dialog that the focus has been placed already, here on the name field.
    return FALSE;
}

void CFileDialog::ShowFolder(const std::filesystem::path& folder)
{
    // Read and Fill belong together: the list handlers use a row number directly as an index into
    // Entries().
    m_folder.Read(folder, m_patterns);
    m_folder.Fill(m_list);
    m_folderPath.SetWindowText(plat::FolderList::Shown(m_folder.Folder()));
}

void CFileDialog::OnListSelect()
{
    const int i = m_list.GetCurSel();
    if (i < 0 || i >= static_cast<int>(m_folder.Entries().size()))
        return;
    const auto& e = m_folder.Entries()[static_cast<std::size_t>(i)];
    if (!e.folder)
        m_name.SetWindowText(e.shown);
}

void CFileDialog::OnListDoubleClick()
{
    const int i = m_list.GetCurSel();
    if (i < 0 || i >= static_cast<int>(m_folder.Entries().size()))
        return;
    // A copy, because ShowFolder reads m_folder anew while the entry's path is still in use.
    const auto e = m_folder.Entries()[static_cast<std::size_t>(i)];
    if (e.folder)
        ShowFolder(e.path);
    else
        OnOK();
}

void CFileDialog::OnOK()
{
    CString typed = m_name.GetWindowText();
    typed.TrimLeft();
    typed.TrimRight();
    if (typed.IsEmpty()) {
        // OK on a selected folder opens it.
        const int i = m_list.GetCurSel();
        if (i >= 0 && i < static_cast<int>(m_folder.Entries().size()) && m_folder.Entries()[static_cast<std::size_t>(i)].folder)
            ShowFolder(m_folder.Entries()[static_cast<std::size_t>(i)].path);
        return;
    }
    if (Accept(typed))
        EndDialog(IDOK);
}

// Returns true only when the dialog may close. The order matters: patterns and folders are dealt
// with first, so neither gets the default extension, and the existence checks then see the
// completed name.
bool CFileDialog::Accept(CString typed)
{
    if (HasWildcard(typed)) {
        m_patterns = typed.Str();
        ShowFolder(m_folder.Folder());
        m_name.SetWindowText("");
        return false;
    }
    std::filesystem::path path = plat::FolderList::Resolve(m_folder.Folder(), typed);
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        ShowFolder(path);
        m_name.SetWindowText("");
        return false;
    }
    // With the default "txt", "report" becomes "report.txt" while "report.old" stays. The
    // extension is converted because the path is held in UTF-8.
    if (!m_defaultExt.IsEmpty() && !path.has_extension())
        path += "." + Cp1251ToUtf8(m_defaultExt.Str());
    const CString shown = plat::FolderList::Shown(path);
    const CString caption = GetWindowText();
    // Needed for saving as well as opening; the file itself may be missing unless
    // OFN_FILEMUSTEXIST is set.
    if (!std::filesystem::is_directory(path.parent_path(), ec)) {
        MessageBox(m_hWnd, shown + "\nPath does not exist.", caption, MB_OK | MB_ICONWARNING);
        return false;
    }
    const bool exists = std::filesystem::exists(path, ec);
    if (m_open && (m_ofn.Flags & OFN_FILEMUSTEXIST) && !exists) {
        MessageBox(m_hWnd, shown + "\nFile not found.", caption, MB_OK | MB_ICONWARNING);
        return false;
    }
    if (!m_open && (m_ofn.Flags & OFN_OVERWRITEPROMPT) && exists) {
        // Any answer but Yes keeps the dialog open with the typed name in place.
        if (MessageBox(m_hWnd, shown + " already exists.\nDo you want to replace it?", caption,
                       MB_YESNO | MB_ICONWARNING) != IDYES)
            return false;
    }
    m_chosen = shown;
    return true;
}

CString CFileDialog::GetFileName() const
{
    // Without a slash ReverseFind gives -1, so Mid(0) returns the whole string.
    const int slash = m_chosen.ReverseFind('/');
    return m_chosen.Mid(slash + 1);
}

CString CFileDialog::GetFileExt() const
{
    const CString name = GetFileName();
    // Only the last dot counts: "a.tar.gz" gives "gz", without the dot.
    const int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFolderPath() const
{
    const int slash = m_chosen.ReverseFind('/');
    return slash < 0 ? CString() : m_chosen.Left(slash);
}
