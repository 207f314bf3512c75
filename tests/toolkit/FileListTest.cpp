/*
 * Checks the file search on real files in a scratch folder. A test creates files, runs Scan or
 * Rescan, and compares two forms of the result: the stored folder and name, which are in capitals,
 * and the full paths, which keep the spelling on disk and so can be opened. The current directory
 * belongs to the whole process, so the fixture restores it and several tests check that a search
 * leaves it as it was.
 */
#include "toolkit/FileList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A scratch folder made the current directory for the test, and the
// previous current directory restored afterwards.
class FileList : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = fs::current_path();
        // mkdtemp writes the name it chose over the X's, so this has to be a writable array.
        char pattern[] = "/tmp/filelist-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        fs::current_path(m_root);
    }
    void TearDown() override
    {
        // Leaves the folder before it is deleted. The error_code form keeps a failed removal from
        // throwing during clean-up.
        fs::current_path(m_saved);
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    static void Touch(const fs::path& p)
    {
        // A bare name such as "a.jpg" has no parent, and then there is no folder to create.
        if (p.has_parent_path())
            fs::create_directories(p.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a search runs.
        std::ofstream(p) << "x";
    }
    static std::vector<std::pair<std::string, std::string>> Entries(const CFileList& list)
    {
        std::vector<std::pair<std::string, std::string>> out;
        for (int i = 0; i < list.GetCount(); ++i)
            out.emplace_back(list.GetAt(i)->m_folder.Str(), list.GetAt(i)->m_file.Str());
        return out;
    }
    static std::vector<std::string> Paths(const CFileList& list)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list.GetCount(); ++i) {
            CString p;
            list.GetAt(i)->GetFullPath(p);
            out.push_back(p.Str());
        }
        return out;
    }

    fs::path m_saved;
    fs::path m_root;
};

using Found = std::vector<std::pair<std::string, std::string>>;

TEST_F(FileList, FolderMatchesComeBeforeSubFolders)
{
    Touch("M/A.MP3");
    Touch("M/X/b.mp3");
    Touch("M/X/notes.txt");
    Touch("M/B/c.Mp3");
    Touch("M/z.mp3");

    CFileList list;
    list.Rescan("M\\", "MP3");
    // B comes before X although X was created first, so the order is by name and not by creation.
    EXPECT_EQ(Entries(list), (Found{{"M\\", "A.MP3"}, {"M\\", "Z.MP3"}, {"M\\B//", "C.MP3"}, {"M\\X//", "B.MP3"}}));
    EXPECT_EQ(list.GetPattern(), "*.MP3");
    // The paths open the files: real names, "\" read as a separator.
    for (const std::string& p : Paths(list))
        EXPECT_TRUE(fs::is_regular_file(p)) << p;
    EXPECT_EQ(fs::current_path(), m_root);
}

TEST_F(FileList, FolderWithoutSeparatorStillGivesPathsThatOpen)
{
    Touch("Music/song.mp3");
    CFileList list;
    list.Rescan("Music", "MP3");
    ASSERT_EQ(list.GetCount(), 1);
    // The stored folder gets no separator added; the full path supplies the missing one.
    EXPECT_EQ(list.GetAt(0)->m_folder, "MUSIC");
    EXPECT_EQ(Paths(list), std::vector<std::string>{"Music/song.mp3"});
}

TEST_F(FileList, MissingFolderGivesAnEmptyListAndKeepsTheCurrentDirectory)
{
    Touch("M/A.MP3");
    CFileList list;
    // Fills the list first, so that the empty result below proves the failed search dropped the
    // old entries.
    list.Rescan("M", "MP3");
    ASSERT_EQ(list.GetCount(), 1);
    list.Rescan("nowhere\\", "MP3");
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetAt(0), nullptr);
    EXPECT_EQ(fs::current_path(), m_root);
}

TEST_F(FileList, ScanListsFilesOfTheTypeInTheCurrentDirectory)
{
    Touch("a.jpg");
    Touch("B.JPG");
    Touch("c.jpeg");
    Touch("sub/d.Jpg");
    fs::create_directories("folder.jpg"); // a folder is no picture
    CFileList list;
    list.Scan("JPEG");
    EXPECT_EQ(list.GetPattern(), "*.JPG");
    // The type JPEG searches for "*.JPG" only, which leaves out c.jpeg.
    EXPECT_EQ(Entries(list), (Found{{"", "A.JPG"}, {"", "B.JPG"}, {"SUB//", "D.JPG"}}));
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"a.jpg", "B.JPG", "sub/d.Jpg"}));
    EXPECT_EQ(fs::current_path(), m_root);
}

TEST_F(FileList, TypesAndPatterns)
{
    struct Case {
        const char* type;
        const char* scanPattern;
        const char* rescanPattern;
    };
    const Case cases[] = {
        {"JPEG", "*.JPG", "*.JPG"}, {"TXT", "*.TXT", "*.TXT"}, {"BMP", "*.BMP", "*.BMP"},
        {"MP3", "*.MP3", "*.MP3"},  {"DLL", "*.DLL", "*.DLL"}, {"WAV", "*.", "*.WAV"},
    };
    for (const Case& c : cases) {
        CFileList a, b;
        a.Scan(c.type);
        b.Rescan(".", c.type);
        // WAV is the one type here on which the two differ: Scan yields a bare "*.", Rescan puts
        // the type after the dot.
        EXPECT_EQ(a.GetPattern(), c.scanPattern) << c.type;
        EXPECT_EQ(b.GetPattern(), c.rescanPattern) << c.type;
    }
}

TEST_F(FileList, LinksBackIntoTheTreeAreNotFollowed)
{
    Touch("skin/skin01.dll");
    Touch("other/skin02.dll");
    // This link points at the folder that holds it, so following it would descend without end. A
    // link to a file is still listed.
    fs::create_directory_symlink(m_root / "skin", "skin/loop");
    fs::create_directory_symlink(m_root / "other", "skin/elsewhere");
    fs::create_symlink(m_root / "other/skin02.dll", "skin/linked.dll");
    CFileList list;
    list.Rescan("skin/", "DLL");
    EXPECT_EQ(Entries(list), (Found{{"SKIN/", "LINKED.DLL"}, {"SKIN/", "SKIN01.DLL"}}));
}

TEST_F(FileList, RescanReplacesTheList)
{
    Touch("a/1.txt");
    Touch("b/2.txt");
    Touch("b/3.txt");
    CFileList list;
    list.Rescan("a", "TXT");
    list.Rescan("b", "TXT");
    EXPECT_EQ(Entries(list), (Found{{"B", "2.TXT"}, {"B", "3.TXT"}}));
}

} // namespace
