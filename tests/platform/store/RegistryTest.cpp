/*
 * Checks the settings store behind CRegistry through its public calls and through the text file it
 * writes. Several tests fork child processes, so that a value can pass from writer to reader only
 * by way of the file. Others write the file by hand first, to see how embedded zero bytes, damage
 * or a folder that cannot be made are handled. Throughout, a value that cannot be read gives the
 * caller's default. The names and strings are Windows-1251 bytes in memory and UTF-8 text in the
 * file.
 */
#include "platform/store/Registry.h"

#include "tests/platform/store/TempConfigHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* KEY = "Software\\Tolvane\\Chess 2.5";

class RegistryTest : public TempConfigHome {
protected:
    std::string Folder() const { return Home() + "/Tolvane/Chess 2.5"; }
    std::string File() const { return Folder() + "/settings.txt"; }

    // Runs body in a child process and returns its exit status (0 = all
    // checks in the child held).
    template <typename F>
    static int InChild(F body)
    {
        // Checks made with EXPECT in the child would not reach the parent's test result, so the
        // body reports through its return value instead.
        const pid_t pid = fork();
        if (pid == 0)
            _exit(body());
        int status = 0;
        waitpid(pid, &status, 0);
        // A child killed by a signal gives 100, which the bodies in this file do not return
        // themselves.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
    }
};

TEST_F(RegistryTest, FreshStoreGivesDefaults)
{
    CRegistry reg;
    EXPECT_EQ(reg.Open(KEY), 0);
    DWORD number = 0;
    reg.GetInt("turned", &number, 7);
    EXPECT_EQ(number, 7u);
    int signedNumber = 0;
    reg.GetInt("highl_fade", &signedNumber, -1);
    EXPECT_EQ(signedNumber, -1);
    CString text;
    reg.GetString("skin\\board", &text, "skin01.dll");
    EXPECT_EQ(text, "skin01.dll");
    // The block starts with content, to show that a missing value also empties the caller's
    // vector.
    std::vector<BYTE> block = {1, 2, 3};
    EXPECT_FALSE(reg.GetBinary("board0", &block));
    EXPECT_TRUE(block.empty());
    // Opening creates the key's folder but writes nothing yet.
    EXPECT_TRUE(std::filesystem::is_directory(Folder()));
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(RegistryTest, ValuesReadBackInANewProcess)
{
    // The length is given because the block begins with a zero byte, where a plain C string would
    // end. The line break bytes would split a line of the file if they were written raw.
    const std::string block("\x00\x01\xFF\x7F\r\n", 6);
    const int written = InChild([&] {
        CRegistry reg;
        reg.Open(KEY);
        // The return codes are combined with "or", so one failed write is enough to make the child
        // report 1.
        int rc = reg.SetInt("Preferences/Beep After Move", 0);
        // As a DWORD, -25 is 4294967271. The reader asks for an int and must get -25 back.
        rc |= reg.SetInt("rating_\xC8\xE2\xE0\xED", static_cast<DWORD>(-25));
        rc |= reg.SetString("Preferences/Folder", "MP3\\\xCC\xF3\xE7\xFB\xEA\xE0/");
        rc |= reg.SetBinary("board3", reinterpret_cast<const BYTE*>(block.data()), static_cast<UINT>(block.size()));
        // An empty block is a value of its own: the reader expects GetBinary to return true and
        // give no bytes, unlike for a missing name.
        rc |= reg.SetBinary("game0", nullptr, 0);
        return rc == 0 ? 0 : 1;
    });
    ASSERT_EQ(written, 0);

    const int read = InChild([&] {
        CRegistry reg;
        reg.Open(KEY);
        int beep = 1, rating = 0;
        reg.GetInt("Preferences/Beep After Move", &beep, 1);
        // In Windows-1251 these letters differ from their other case by 0x20, as 0xC8 and 0xE8 do.
        // A comparison that folds only ASCII would miss the value and give 0.
        reg.GetInt("RATING_\xE8\xC2\xC0\xCD", &rating, 0); // other letter case, Cyrillic too
        CString folder;
        reg.GetString("Preferences/folder", &folder, "MP3\\GUITAR\\");
        std::vector<BYTE> board, game;
        const bool gotBoard = reg.GetBinary("Board3", &board);
        const bool gotGame = reg.GetBinary("game0", &game);
        const bool ok = beep == 0 && rating == -25 && folder == "MP3\\\xCC\xF3\xE7\xFB\xEA\xE0/" && gotBoard &&
                        std::string(board.begin(), board.end()) == block && gotGame && game.empty();
        return ok ? 0 : 1;
    });
    EXPECT_EQ(read, 0);

    // A "/" or "\" in a name makes no folder: the one file holds everything.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()), std::filesystem::directory_iterator()),
              2); // settings.txt and settings.lock
    const std::string text = ReadFile(File());
    // The six Cyrillic bytes of the value appear as twelve bytes of UTF-8, and the backslash is
    // doubled as an escape.
    EXPECT_NE(text.find("string \"Preferences/Folder\" \"MP3\\\\\xD0\x9C\xD1\x83\xD0\xB7\xD1\x8B\xD0\xBA\xD0\xB0/\"\n"),
              std::string::npos)
        << text;
}

TEST_F(RegistryTest, OpenStoreSeesAnotherProcessesChange)
{
    CRegistry reg;
    reg.Open(KEY);
    // reg has itself written 0 before the child writes 1, so an answer from remembered values
    // would give 0 below.
    reg.SetInt("d2view", 0);
    ASSERT_EQ(InChild([] {
                  CRegistry other;
                  other.Open(KEY);
                  return other.SetInt("d2view", 1) == 0 ? 0 : 1;
              }),
              0);
    int d2view = 0;
    // No second Open comes in between: the read itself has to notice the changed file.
    reg.GetInt("d2view", &d2view, 0);
    EXPECT_EQ(d2view, 1);
}

TEST_F(RegistryTest, NamesMatchWithoutCaseAndKeepTheirFirstSpelling)
{
    CRegistry reg;
    reg.Open(KEY);
    reg.SetString("Preferences/Folder", "MP3\\GUITAR\\");
    reg.SetString("preferences/FOLDER", "music\\");
    CString folder;
    reg.GetString("Preferences/folder", &folder, "");
    EXPECT_EQ(folder, "music\\");
    const std::string text = ReadFile(File());
    EXPECT_NE(text.find("\"Preferences/Folder\" \"music\\\\\""), std::string::npos) << text;
    // The second write must change the existing entry. A capital "FOLDER" in the file would mean a
    // second entry or a changed spelling.
    EXPECT_EQ(text.find("FOLDER"), std::string::npos) << text;
}

TEST_F(RegistryTest, ValueOfAnotherKindReadsAsTheDefault)
{
    CRegistry reg;
    reg.Open(KEY);
    reg.SetString("number", "12");
    reg.SetInt("text", 5);
    // These four bytes would be the number 1 in little-endian order, but the kind of the value
    // decides, so GetInt gives its default of 4.
    reg.SetBinary("int", reinterpret_cast<const BYTE*>("\x01\x00\x00\x00"), 4);

    int number = 0;
    reg.GetInt("number", &number, 3);
    EXPECT_EQ(number, 3);
    reg.GetInt("int", &number, 4);
    EXPECT_EQ(number, 4);
    CString text;
    reg.GetString("text", &text, "default");
    EXPECT_EQ(text, "default");
    std::vector<BYTE> block;
    EXPECT_FALSE(reg.GetBinary("text", &block));
    EXPECT_TRUE(block.empty());

    // Setting another kind under the same name replaces the value.
    reg.SetInt("number", 12);
    reg.GetInt("number", &number, 3);
    EXPECT_EQ(number, 12);
}

TEST_F(RegistryTest, StringsEndAtTheirStoredBytes)
{
    // A hand-edited file may hold a zero byte or nothing at all.
    WriteFile(File(), "string \"a\" \"ab\\x00cd\"\nstring \"b\" \"\"\n");
    CRegistry reg;
    reg.Open(KEY);
    // Filled beforehand, so that a getter that leaves its output alone is noticed.
    CString text = "previous";
    reg.GetString("a", &text, "default");
    // The escape \x00 takes exactly two hex digits, so the stored bytes are a, b, zero, c, d. The
    // string ends at the zero, with length 2.
    EXPECT_EQ(text.GetLength(), 2);
    EXPECT_EQ(text, "ab");
    reg.GetString("b", &text, "default");
    EXPECT_EQ(text.GetLength(), 0);

    // Writing stops at a zero byte too, as the text of a C string does.
    reg.SetString("c", CString(std::string("xy\0z", 4)));
    reg.GetString("c", &text, "");
    EXPECT_EQ(text.GetLength(), 2);
}

TEST_F(RegistryTest, DamagedFileIsKeptAndTheProgramStartsOnDefaults)
{
    const std::string damaged = "int \"Preferences/Speech\" 1\nint \"turned\" one\n";
    WriteFile(File(), damaged);

    // Capturing starts before Open, so the message is caught whether opening or the first read
    // finds the damage.
    testing::internal::CaptureStderr();
    CRegistry reg;
    reg.Open(KEY);
    int speech = 0, turned = 0;
    reg.GetInt("Preferences/Speech", &speech, 0);
    reg.GetInt("turned", &turned, 0);
    // This write creates a new, sound settings file, so the damaged text must have been set aside
    // by then or it would be lost.
    reg.SetInt("turned", 1);
    reg.GetInt("turned", &turned, 0);
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(speech, 0) << "a damaged file gives defaults, even for its good lines";
    EXPECT_EQ(turned, 1);
    EXPECT_EQ(ReadFile(File() + ".damaged"), damaged);
    EXPECT_NE(ReadFile(File()).find("int \"turned\" 1\n"), std::string::npos);
    // Said once, naming the file, the fault and where the copy is.
    EXPECT_NE(said.find("settings.txt' is damaged (line 2: bad 32-bit number)"), std::string::npos) << said;
    EXPECT_NE(said.find("settings.txt.damaged'"), std::string::npos) << said;
    // The only line break is the last character, so exactly one line was printed although several
    // calls followed the damage.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;

    // A second damaged file never replaces the first copy.
    WriteFile(File(), "garbage");
    testing::internal::CaptureStderr();
    CRegistry again;
    again.Open(KEY);
    again.GetInt("turned", &turned, 5);
    testing::internal::GetCapturedStderr();
    // The 1 stored earlier went with the overwritten file, so the default 5 comes back.
    EXPECT_EQ(turned, 5);
    EXPECT_EQ(ReadFile(File() + ".damaged"), damaged);
    // The name ".damaged" is taken, so the second copy gets a number.
    EXPECT_EQ(ReadFile(File() + ".damaged.2"), "garbage");
}

TEST_F(RegistryTest, UnopenedStoreGivesDefaultsAndKeepsNothing)
{
    // The configuration folder is a plain file: the key's folder cannot be made.
    WriteFile(Home() + "/Tolvane", "not a folder");
    testing::internal::CaptureStderr();
    CRegistry reg;
    EXPECT_NE(reg.Open(KEY), 0);
    // Without a folder the setters must report failure, so that a caller does not believe its
    // value was stored.
    EXPECT_NE(reg.SetInt("turned", 1), 0);
    EXPECT_NE(reg.SetString("netmode", "RADIO_WAIT"), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("running on defaults"), std::string::npos) << said;
    int turned = 0;
    reg.GetInt("turned", &turned, 9);
    // The answer is the default 9 and not the 1 from above: the refused value is not kept in
    // memory either.
    EXPECT_EQ(turned, 9);
    CString mode;
    reg.GetString("netmode", &mode, "RADIO_SELECT");
    EXPECT_EQ(mode, "RADIO_SELECT");
}

TEST_F(RegistryTest, ProcessesWritingAtOnceKeepEachOthersValues)
{
    constexpr int WRITERS = 4;
    constexpr int VALUES = 40;
    // The writers wait on one pipe so that they start together.
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    pid_t pids[WRITERS];
    for (int w = 0; w < WRITERS; ++w) {
        pids[w] = fork();
        if (pids[w] == 0) {
            // Each child has to close its own copy of the write end. A pipe gives end of file only
            // when all write ends are closed, so a copy left open would hold the writers back for
            // good.
            close(gate[1]);
            char c;
            // At end of file read returns 0 and the loop ends. It goes round again only on an
            // error, such as an interrupting signal.
            while (read(gate[0], &c, 1) < 0) {
            }
            CRegistry reg;
            reg.Open(KEY);
            int rc = 0;
            for (int i = 0; i < VALUES; ++i) {
                CString name;
                name.Format("writer%d/value%d", w, i);
                // Every value is different, for example 2005 for value 5 of writer 2, so a value
                // stored under the wrong name would be noticed as well.
                rc |= reg.SetInt(name, static_cast<DWORD>(w * 1000 + i));
                CString shared;
                shared.Format("%d", w);
                // All writers also compete for one shared name, so each round includes a write to
                // the same entry.
                rc |= reg.SetString("last writer", shared);
            }
            // The child leaves without returning into the test framework, which would otherwise
            // run the remaining tests a second time.
            _exit(rc == 0 ? 0 : 1);
        }
    }
    close(gate[0]);
    close(gate[1]); // end of file releases every writer at once
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    CRegistry reg;
    reg.Open(KEY);
    int missing = 0;
    for (int w = 0; w < WRITERS; ++w)
        for (int i = 0; i < VALUES; ++i) {
            CString name;
            name.Format("writer%d/value%d", w, i);
            int v = -1;
            reg.GetInt(name, &v, -1);
            // The default -1 is not among the written numbers, so a lost value always counts. A
            // writer that saved an old copy of the file over another's change would lose some of
            // the 160.
            missing += v != w * 1000 + i;
        }
    EXPECT_EQ(missing, 0);
    CString last;
    reg.GetString("last writer", &last, "");
    // Whichever writer came last, the value is a single digit.
    EXPECT_EQ(last.GetLength(), 1);
    // A temporary file left behind would mean that one of the writes did not finish its
    // replacement.
    EXPECT_FALSE(std::filesystem::exists(File() + ".tmp"));
}

} // namespace
