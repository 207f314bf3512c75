/*
 * Drives the file chooser and the folder chooser with queued keystrokes, and checks the folder
 * listing and name matching by direct calls. The fixture builds a small folder tree for each test,
 * and every dialog test queues its whole input before DoModal, so the modal loop works through it
 * without a person present. The dialog's result and reported path are then compared with paths
 * built from Root(). Tests that open several dialogs drain the queue between them, so that input
 * left by one cannot steer the next.
 */
#include "platform/app/FileDialog.h"
#include "platform/app/FolderDialog.h"
#include "platform/app/FolderList.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A folder with a.gmc, b.txt, a hidden file and a sub-folder.
class FileDialogTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The process id keeps test runs going on at the same time in separate folders. The
        // remove_all that follows clears what an earlier run with the same id may have left, since
        // a stray file would change the listings.
        root = fs::temp_directory_path() / ("filedialog-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "sub");
        // The names are picked for the rules they probe: ".hidden.gmc" fits the pattern, so only
        // the hidden-file rule can drop it, and "Z.GMC" fits only when case is ignored.
        for (const char* name : {"a.gmc", "b.txt", ".hidden.gmc", "Z.GMC"})
            std::ofstream(root / name) << "x";
        // Kept so that TearDown can compare it after the test body has run its dialogs.
        cwd = fs::current_path();
    }
    void TearDown() override
    {
        EXPECT_EQ(fs::current_path(), cwd);      // the choosers never change the current folder
        fs::remove_all(root);
        UiTest::TearDown();
    }
    // The root in the dialogs' own string form, so that expected paths can be built by appending
    // to it.
    CString Root() const { return plat::FolderList::Shown(root); }

    // A chooser whose input is queued as it opens.
    template <class Dialog>
    int Run(Dialog& dialog, std::function<void()> input)
    {
        // Input is taken inside the modal loop, after the dialog has made its controls.
        input();
        // The queued input has to contain a key that closes the dialog, as nothing else in a test
        // ends the modal loop.
        return dialog.DoModal();
    }

    fs::path root;
    fs::path cwd;
};

// The board-file chooser of the game, on a folder.
struct BoardFileDialog : CFileDialog {
    // A caller that passes flags replaces the whole default set and adds nothing to it, so a test
    // that gives only OFN_FILEMUSTEXIST also loses the overwrite prompt.
    BoardFileDialog(BOOL open, const CString& folder, DWORD flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT)
        : CFileDialog(open, "gmc", "*.gmc", flags, "Board file (*.gmc)|*.gmc||")
    {
        m_ofn.lpstrInitialDir = folder;
    }
};

TEST_F(FileDialogTest, ListingShowsFoldersThenMatchingFilesWithoutHiddenOnes)
{
    plat::FolderList list;
    list.Read(root, "*.gmc");
    std::vector<CString> shown;
    for (const auto& e : list.Entries())
        shown.push_back(e.shown);
    // Folders come first, in brackets, led by the parent. "a.gmc" stands before "Z.GMC" although
    // 'Z' has the lower byte value, so the order ignores case; "b.txt" fails the pattern.
    EXPECT_EQ(shown, (std::vector<CString>{"[..]", "[sub]", "a.gmc", "Z.GMC"}));
    EXPECT_TRUE(list.Entries()[0].folder);
    EXPECT_EQ(list.Entries()[0].path, root.parent_path());
}

TEST(FolderListTest, PatternsAndTypedNames)
{
    // A semicolon separates alternatives and case is ignored. The dot in "*.*" is literal, so
    // "noext" does not match it, and an empty pattern list matches nothing.
    const struct {
        const char* name;
        const char* patterns;
        bool matches;
    } cases[] = {
        {"a.gmc", "*.gmc", true},   {"A.GMC", "*.gmc", true},   {"a.gmcx", "*.gmc", false},
        {"a.txt", "*.gmc;*.txt", true}, {"ab", "a?", true},    {"abc", "a?", false},
        {"noext", "*.*", false},    {"x.y", "*", true},         {"anything", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::FolderList::Matches(c.name, c.patterns), c.matches) << c.name << " / " << c.patterns;

    EXPECT_EQ(plat::FolderList::Resolve("/base", "sub\\file.gmc"), fs::path("/base/sub/file.gmc"));
    EXPECT_EQ(plat::FolderList::Resolve("/base", "/abs/x"), fs::path("/abs/x"));
    EXPECT_EQ(plat::FolderList::Resolve("/base/dir", "..\\up"), fs::path("/base/up"));
    // Windows-1251 names become the file system's UTF-8 and back.
    const fs::path cyrillic = plat::FolderList::Resolve("/b", "\xf5\xee\xe4");
    // Each of the three single-byte letters turns into two UTF-8 bytes; the next check takes the
    // same path back to single bytes.
    EXPECT_EQ(cyrillic, fs::path("/b/\xd1\x85\xd0\xbe\xd0\xb4"));
    EXPECT_EQ(plat::FolderList::Shown(cyrillic), CString("/b/\xf5\xee\xe4"));
}

TEST_F(FileDialogTest, TypedNameGetsTheDefaultExtension)
{
    // The default extension is added only to a name that has none: "b.txt" keeps its own although
    // the filter is *.gmc. "new" is accepted without such a file because the default flags do not
    // ask for an existing one.
    const struct {
        const char* typed;
        const char* path;       // below root
    } cases[] = {
        {"a", "a.gmc"},
        {"new", "new.gmc"},
        {"b.txt", "b.txt"},
        {"sub\\deep", "sub/deep.gmc"},
    };
    for (const auto& c : cases) {
        BoardFileDialog d(TRUE, Root());
        const int result = Run(d, [&] {
            plat::InjectText(c.typed);
            plat::InjectKeyPress(VK_RETURN);
        });
        EXPECT_EQ(result, IDOK) << c.typed;
        EXPECT_EQ(d.GetPathName(), Root() + "/" + c.path) << c.typed;
        // The next round opens a fresh dialog, which must start with an empty queue.
        DrainQueue();
    }
}

TEST_F(FileDialogTest, OpenWantsAnExistingFileWhenAsked)
{
    BoardFileDialog d(TRUE, Root(), OFN_FILEMUSTEXIST);
    const int result = Run(d, [] {
        plat::InjectText("missing");
        plat::InjectKeyPress(VK_RETURN);    // "File not found." box
        plat::InjectKeyPress(VK_RETURN);    // its OK
        plat::InjectKeyPress(VK_ESCAPE);    // the chooser stays open: cancel it
    });
    EXPECT_EQ(result, IDCANCEL);
    // A cancelled chooser reports no path, even though a name was typed and Return pressed before
    // the cancel.
    EXPECT_TRUE(d.GetPathName().IsEmpty());
}

TEST_F(FileDialogTest, SavingOverAFileAsksFirst)
{
    {
        BoardFileDialog d(FALSE, Root());
        const int result = Run(d, [] {
            plat::InjectText("a");
            plat::InjectKeyPress(VK_RETURN);    // "a.gmc already exists" Yes/No
            plat::InjectKeyPress(VK_ESCAPE);    // No: back to the chooser
            plat::InjectKeyPress(VK_ESCAPE);    // cancel it
        });
        EXPECT_EQ(result, IDCANCEL);
        // Answering No must not leave the refused name behind as the result.
        EXPECT_TRUE(d.GetPathName().IsEmpty());
    }
    DrainQueue();
    {
        BoardFileDialog d(FALSE, Root());
        const int result = Run(d, [] {
            plat::InjectText("a");
            plat::InjectKeyPress(VK_RETURN);
            plat::InjectKeyPress(VK_RETURN);    // Yes
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(d.GetPathName(), Root() + "/a.gmc");
        // The parts are all cut from the one accepted path: the name includes the added extension,
        // the extension comes without its dot, and the folder has no slash at its end.
        EXPECT_EQ(d.GetFileName(), CString("a.gmc"));
        EXPECT_EQ(d.GetFileExt(), CString("gmc"));
        EXPECT_EQ(d.GetFolderPath(), Root());
    }
    DrainQueue();
    {
        // Without the prompt flag, no question.
        BoardFileDialog d(FALSE, Root(), OFN_HIDEREADONLY);
        // Only one Return is queued: if a question box did appear, nothing would be left to answer
        // it.
        const int result = Run(d, [] {
            plat::InjectText("a");
            plat::InjectKeyPress(VK_RETURN);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(d.GetPathName(), Root() + "/a.gmc");
    }
}

TEST_F(FileDialogTest, TypingAFolderOpensItAndTheListNavigates)
{
    BoardFileDialog d(FALSE, Root());
    // "sub" names an existing folder, so Return enters it instead of accepting "sub.gmc". The
    // second name has to replace the first text and resolve below the new folder. No question
    // follows, since sub/x.gmc does not exist.
    const int result = Run(d, [] {
        plat::InjectText("sub");
        plat::InjectKeyPress(VK_RETURN);        // into "sub"
        plat::InjectText("x");
        plat::InjectKeyPress(VK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(d.GetPathName(), Root() + "/sub/x.gmc");
}

TEST_F(FileDialogTest, FolderChooserPicksTheSelectedSubFolderOrTheCurrentOne)
{
    {
        CFolderDialog d("Select dir 1", Root());
        const int result = Run(d, [] {
            plat::InjectKeyPress(VK_DOWN);      // [..]
            plat::InjectKeyPress(VK_DOWN);      // [sub]
            plat::InjectKeyPress(VK_TAB);       // to OK
            plat::InjectKeyPress(VK_RETURN);
        });
        EXPECT_EQ(result, IDOK);
        // The selected entry wins over the folder being listed, which is still the root here.
        EXPECT_EQ(d.GetFolderPath(), Root() + "/sub");
    }
    DrainQueue();
    {
        CFolderDialog d("Select dir 1", Root());
        const int result = Run(d, [] {
            plat::InjectKeyPress(VK_DOWN);
            plat::InjectKeyPress(VK_DOWN);
            plat::InjectKeyPress(VK_RETURN);    // Return in the list opens [sub]
            plat::InjectKeyPress(VK_TAB);
            plat::InjectKeyPress(VK_RETURN);    // OK with nothing selected: sub itself
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(d.GetFolderPath(), Root() + "/sub");
    }
    DrainQueue();
    {
        // A start folder that does not exist must not keep the chooser from opening; it still
        // takes Escape and then reports an empty path.
        CFolderDialog d("Select server files folder", "no such folder");
        const int result = Run(d, [] { plat::InjectKeyPress(VK_ESCAPE); });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(d.GetFolderPath().IsEmpty());
    }
}

} // namespace
