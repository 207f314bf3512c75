/*
 * Drives the choice of the server's files folder with scripted answers: Ask gets a picker and a
 * complaint callback, and TakeOldFolder a value planted in the registry under OLD_KEY. The
 * fixture's Picker counts every question, so a test can check how often the user was asked as well
 * as the folder returned. Folders and files are made under Home().
 */
#include "server/window/FilesFolder.h"

#include "platform/store/Registry.h"
#include "tests/platform/store/TempConfigHome.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

class FilesFolderTest : public TempConfigHome {
protected:
    // A picker that answers the given choices in turn (nothing: cancelled).
    static std::function<std::optional<CString>()> Picker(std::vector<std::optional<CString>> answers, int* asked)
    {
        return [answers, asked]() -> std::optional<CString> {
            // The count rises even after the answers run out: with three answers, a fourth call
            // returns nothing and leaves asked at 4, so a superfluous question shows up.
            const int i = (*asked)++;
            return i < static_cast<int>(answers.size()) ? answers[static_cast<std::size_t>(i)] : std::nullopt;
        };
    }
};

TEST_F(FilesFolderTest, ACancelledOrImpossibleChoiceLeavesTheCurrentFolderAndSaysSo)
{
    int asked = 0;
    std::vector<CString> complaints;
    CString note;
    const auto complain = [&](const CString& text) { complaints.push_back(text); };
    EXPECT_TRUE(CFilesFolder::Ask(Picker({std::nullopt}, &asked), complain, &note).IsEmpty());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(note, CString("No server files folder chosen: the files stay in ") + CFilesFolder::Current());

    // No display to ask on: nobody is asked.
    note.Empty();
    EXPECT_TRUE(CFilesFolder::Ask(nullptr, complain, &note).IsEmpty());
    // 24 is the length of the expected opening; the rest of the note is left open.
    EXPECT_EQ(note.Left(24), CString("No display to choose the"));
    EXPECT_TRUE(complaints.empty());
}

TEST_F(FilesFolderTest, AChosenFolderMustBeAWritableFolderElseTheUserIsAskedAgain)
{
    const std::string good = Home() + "/files";
    std::filesystem::create_directory(good);
    const std::string file = Home() + "/plain";
    std::ofstream(file) << "x";
    int asked = 0;
    std::vector<CString> complaints;
    CString note;
    // The picks are a missing folder, a plain file and a usable folder, giving two complaints and
    // a result with a slash added.
    const CString chosen = CFilesFolder::Ask(
        Picker({CString(Home() + "/missing"), CString(file), CString(good)}, &asked),
        [&](const CString& text) { complaints.push_back(text); }, &note);
    EXPECT_EQ(chosen, CString(good + "/"));
    EXPECT_EQ(asked, 3);
    ASSERT_EQ(complaints.size(), 2u);
    EXPECT_EQ(complaints[0],
              CString("The server cannot keep its files in " + Home() + "/missing: choose a folder it may write into."));
    EXPECT_TRUE(note.IsEmpty());
}

TEST_F(FilesFolderTest, AFolderStoredUnderTheOldProgramNameIsTakenOnce)
{
    // Nothing stored before: nothing is read, and no settings are made.
    EXPECT_TRUE(CFilesFolder::TakeOldFolder().IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(Home() + "/Tolvane"));

    {
        // The block ends the registry object's life before TakeOldFolder looks for the value.
        CRegistry old;
        ASSERT_EQ(old.Open(CFilesFolder::OLD_KEY), 0);
        ASSERT_EQ(old.SetString("server\\directory", "/srv/chess/"), 0);
    }
    EXPECT_EQ(CFilesFolder::TakeOldFolder(), CString("/srv/chess/"));
    EXPECT_TRUE(CFilesFolder::TakeOldFolder().IsEmpty());
}

} // namespace
