/*
 * Checks how Options reads time controls and preferences from a settings store, brings them into
 * range and writes them back. The fixture opens a registry in a temporary home, Store fills it,
 * and an Options object built on it does the reading. Values therefore have to be stored before
 * that object is made. The object saves itself when it is destroyed, so what it leaves behind can
 * be checked only after its scope ends, or after a direct call of SaveTimeControl.
 */
#include "game/Options.h"

#include "platform/store/Registry.h"
#include "tests/platform/store/TempConfigHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// On disk the settings lie in a folder named after this key without its leading "Software" part,
// as the test of the damaged file shows.
constexpr const char* KEY = "Software\\Tolvane\\Chess 2.5";
// The slash is part of the prefix, so a value's name is simply appended to it. This one belongs to
// time control 0, the next to time control 1.
constexpr const char* P = "Primary Time Control/";
constexpr const char* S = "Secondary Time Control/";

// A stored value: an integer, or a string when text is set.
struct Stored {
    std::string name;
    int number;
    const char* text = nullptr;
};

class OptionsTest : public TempConfigHome {
protected:
    void SetUp() override
    {
        // The base class comes first: the registry must be opened inside the temporary home and
        // not in the user's own.
        TempConfigHome::SetUp();
        m_registry.Open(KEY);
    }

    void Store(const std::vector<Stored>& values)
    {
        for (const Stored& v : values) {
            // Negative numbers pass through DWORD and have to come back negative. The case "time
            // -7" shows it: it expects 1, while a huge unsigned value would have been cut to 100.
            if (v.text)
                m_registry.SetString(v.name.c_str(), v.text);
            else
                m_registry.SetInt(v.name.c_str(), static_cast<DWORD>(v.number));
        }
    }

    // The default -999 stands for a name that is not in the store, so a test can tell a missing
    // value from a stored 0.
    int StoredInt(const std::string& name, int missing = -999)
    {
        int v = 0;
        m_registry.GetInt(name.c_str(), &v, missing);
        return v;
    }

    CRegistry m_registry;
};

// Which of the two values counts depends on the type: Ply and Time use the first, Game the second
// for its minutes, Tournament both, moves first. An unused value is 0.
void ExpectControl(const TimeControl& tc, TimeControlType type, int value1, int value2, const std::string& what)
{
    EXPECT_EQ(tc.GetType(), type) << what;
    EXPECT_EQ(tc.GetValues(), std::make_pair(value1, value2)) << what;
}

// The expected list goes by flag index and needs PREF_COUNT entries, since the loop reads that
// many.
void ExpectFlags(const Options& options, const std::vector<int>& expected)
{
    int flags[PREF_COUNT];
    options.GetPreferences(flags);
    for (int f = 0; f < PREF_COUNT; ++f)
        EXPECT_EQ(flags[f], expected[static_cast<std::size_t>(f)]) << "flag " << f;
}

TEST_F(OptionsTest, FreshStoreGivesTheDefaults)
{
    Options options(m_registry);
    // With nothing stored the two controls differ: the primary searches two plies, the secondary
    // is off.
    ExpectControl(options.GetTimeControl(0), TimeControlType::Ply, 2, 0, "primary");
    ExpectControl(options.GetTimeControl(1), TimeControlType::None, 0, 0, "secondary");
    ExpectFlags(options, {1, 1, 0, 1, 1, 1, 1, 1, 0});
    EXPECT_EQ(options.m_folder, "MP3\\GUITAR\\");
    EXPECT_TRUE(options.GetBeepOnError());
    EXPECT_TRUE(options.GetUseBook());
    EXPECT_TRUE(options.GetThinkWhenIdle());
    EXPECT_TRUE(options.GetRandomizeMoves());
    EXPECT_FALSE(options.GetSpeech());
}

// Values above the upper limit are cut to it: ply to 10, seconds to 100, minutes to 500. Values
// that are missing or stored as the wrong kind give the default instead, such as ply 2 or 60
// seconds.
TEST_F(OptionsTest, StoredControlsAreBroughtIntoRange)
{
    struct Case {
        const char* what;
        std::vector<Stored> stored;
        TimeControlType type;
        int value1, value2;
    };
    // A std::string, because two plain character pointers cannot be joined with +.
    const std::string p = P;
    const Case cases[] = {
        {"ply 5", {{p + "Search Type", 0, "Ply"}, {p + "ply", 5}}, TimeControlType::Ply, 5, 0},
        {"ply 0", {{p + "Search Type", 0, "Ply"}, {p + "ply", 0}}, TimeControlType::Ply, 1, 0},
        {"ply 11", {{p + "Search Type", 0, "Ply"}, {p + "ply", 11}}, TimeControlType::Ply, 10, 0},
        {"time default", {{p + "Search Type", 0, "Time"}}, TimeControlType::Time, 60, 0},
        {"time 0", {{p + "Search Type", 0, "Time"}, {p + "Seconds", 0}}, TimeControlType::Time, 1, 0},
        {"time 250", {{p + "Search Type", 0, "Time"}, {p + "Seconds", 250}}, TimeControlType::Time, 100, 0},
        {"time -7", {{p + "Search Type", 0, "Time"}, {p + "Seconds", -7}}, TimeControlType::Time, 1, 0},
        {"game 0 is 10, not 1", {{p + "Search Type", 0, "Game"}, {p + "Minutes", 0}}, TimeControlType::Game, 0, 10},
        {"game 900", {{p + "Search Type", 0, "Game"}, {p + "Minutes", 900}}, TimeControlType::Game, 0, 500},
        // Only a value below 1 is raised: one from 1 up to the low limit stays.
        {"game 1 stays 1", {{p + "Search Type", 0, "Game"}, {p + "Minutes", 1}}, TimeControlType::Game, 0, 1},
        {"game 5 stays 5", {{p + "Search Type", 0, "Game"}, {p + "Minutes", 5}}, TimeControlType::Game, 0, 5},
        {"tournament 3/9",
         {{p + "Search Type", 0, "Tournament"}, {p + "Moves", 3}, {p + "Minutes", 9}},
         TimeControlType::Tournament,
         3,
         9},
        {"game 45 reads Minutes only",
         {{p + "Search Type", 0, "Game"}, {p + "Minutes", 45}, {p + "Seconds", 5}, {p + "ply", 3}},
         TimeControlType::Game,
         0,
         45},
        {"tournament -3/900",
         {{p + "Search Type", 0, "Tournament"}, {p + "Moves", -3}, {p + "Minutes", 900}},
         TimeControlType::Tournament,
         10,
         500},
        {"tournament 40/120",
         {{p + "Search Type", 0, "Tournament"}, {p + "Moves", 40}, {p + "Minutes", 120}},
         TimeControlType::Tournament,
         40,
         120},
        {"tournament defaults", {{p + "Search Type", 0, "Tournament"}}, TimeControlType::Tournament, 60, 60},
        // Type names compare exactly; an unknown one gives the default type.
        {"lower-case ply", {{p + "Search Type", 0, "ply"}, {p + "ply", 4}}, TimeControlType::Ply, 4, 0},
        {"unknown type", {{p + "Search Type", 0, "Blitz"}, {p + "Seconds", 9}}, TimeControlType::Ply, 2, 0},
        {"type stored as a number", {{p + "Search Type", 3}}, TimeControlType::Ply, 2, 0},
        {"ply stored as text", {{p + "Search Type", 0, "Ply"}, {p + "ply", 0, "7"}}, TimeControlType::Ply, 2, 0},
        {"none as primary", {{p + "Search Type", 0, "None"}}, TimeControlType::None, 0, 0},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty store.
        std::filesystem::remove_all(Home());
        // Opening again makes the registry start from the emptied folder. Otherwise it could carry
        // over the last case's values, among them those its Options object saved on destruction.
        m_registry.Open(KEY);
        Store(c.stored);
        Options options(m_registry);
        ExpectControl(options.GetTimeControl(0), c.type, c.value1, c.value2, c.what);
        // No case stores anything for the secondary control, so a primary value that leaked into
        // it would show here.
        ExpectControl(options.GetTimeControl(1), TimeControlType::None, 0, 0, c.what);
    }
}

// An unknown type name turns the secondary control off, where the primary one falls back to two
// plies. "Tournamen" shows that a name cut short does not match.
TEST_F(OptionsTest, SecondaryControlFallsBackToNone)
{
    const std::string s = S;
    struct Case {
        const char* stored;
        TimeControlType type;
        int value1, value2;
    };
    const Case cases[] = {
        {"Game", TimeControlType::Game, 0, 30},
        {"Tournament", TimeControlType::Tournament, 20, 30},
        {"None", TimeControlType::None, 0, 0},
        {"Tournamen", TimeControlType::None, 0, 0},
        {"", TimeControlType::None, 0, 0},
    };
    for (const Case& c : cases) {
        // The store need not be emptied between cases, as each one overwrites all three names. The
        // numbers are stored for the None cases too and must then be ignored.
        Store({{s + "Search Type", 0, c.stored}, {s + "Moves", 20}, {s + "Minutes", 30}});
        Options options(m_registry);
        ExpectControl(options.GetTimeControl(1), c.type, c.value1, c.value2, c.stored);
        ExpectControl(options.GetTimeControl(0), TimeControlType::Ply, 2, 0, c.stored);
    }
}

TEST_F(OptionsTest, DestructionSavesEverythingForTheNextStart)
{
    {
        Options options(m_registry);
        options.SetTimeControl(TimeControl(TimeControlType::Tournament, 40, 120), 0);
        options.SetTimeControl(TimeControl(TimeControlType::Game, 0, 30), 1);
        // Each flag is the opposite of its default, so a flag that was not saved cannot pass by
        // luck.
        const int flags[PREF_COUNT] = {0, 0, 1, 0, 0, 0, 0, 0, 1};
        options.SetPreferences(flags);
        // Bytes above 0x7F and a backslash at the very end have to come through the quoted text of
        // the settings file unchanged.
        options.m_folder = "\xCC\xF3\xE7\xFB\xEA\xE0\\";
    }
    // A second registry object reads what was really written, as a new start of the program would,
    // and not what m_registry still holds in memory.
    CRegistry restarted;
    restarted.Open(KEY);
    Options options(restarted);
    ExpectControl(options.GetTimeControl(0), TimeControlType::Tournament, 40, 120, "primary");
    ExpectControl(options.GetTimeControl(1), TimeControlType::Game, 0, 30, "secondary");
    ExpectFlags(options, {0, 0, 1, 0, 0, 0, 0, 0, 1});
    EXPECT_EQ(options.m_folder, "\xCC\xF3\xE7\xFB\xEA\xE0\\");
    EXPECT_TRUE(options.GetSpeech());
    // The preference is kept, but the engine never resigns.
    EXPECT_EQ(options.m_flags[PREF_CAN_RESIGN], 1);
    EXPECT_FALSE(options.GetCanResign());

    // What reached the store, under the names other parts of the game use.
    CString folder;
    restarted.GetString("Preferences/Folder", &folder, "");
    EXPECT_EQ(folder, "\xCC\xF3\xE7\xFB\xEA\xE0\\");
    EXPECT_EQ(StoredInt("Preferences/Show Comp. Move"), 0);
    EXPECT_EQ(StoredInt(std::string(P) + "Moves"), 40);
    EXPECT_EQ(StoredInt(std::string(S) + "Minutes"), 30);
}

TEST_F(OptionsTest, SavingWritesOnlyTheNumbersOfTheType)
{
    const std::string p = P;
    // These two belong to other types. They are stored first to show that saving a Ply control
    // neither changes nor removes them.
    Store({{p + "Seconds", 77}, {p + "Moves", 33}});
    Options options(m_registry);
    // The numbers come from the arguments, not from the control the object holds. Ply has no use
    // for the second one, so 999 is written nowhere and Minutes stays missing.
    options.SaveTimeControl(0, TimeControlType::Ply, {4, 999});
    EXPECT_EQ(StoredInt(p + "ply"), 4);
    EXPECT_EQ(StoredInt(p + "Seconds"), 77);
    EXPECT_EQ(StoredInt(p + "Moves"), 33);
    EXPECT_EQ(StoredInt(p + "Minutes"), -999);

    // Game writes only the second number, as Minutes; the 5 is dropped and the earlier ply 4
    // stays.
    options.SaveTimeControl(0, TimeControlType::Game, {5, 45});
    EXPECT_EQ(StoredInt(p + "Minutes"), 45);
    EXPECT_EQ(StoredInt(p + "ply"), 4);
    CString type;
    m_registry.GetString((p + "Search Type").c_str(), &type, "");
    EXPECT_EQ(type, "Game");

    // None stores its name only.
    options.SaveTimeControl(1, TimeControlType::None, {1, 2});
    m_registry.GetString((std::string(S) + "Search Type").c_str(), &type, "");
    EXPECT_EQ(type, "None");
    EXPECT_EQ(StoredInt(std::string(S) + "ply"), -999);
}

TEST_F(OptionsTest, DamagedStoreStartsOnDefaults)
{
    // The closing quote after Time is left out on purpose, which makes the line unreadable.
    WriteFile(Home() + "/Tolvane/Chess 2.5/settings.txt", "string \"Primary Time Control/Search Type\" \"Time\n");
    // Capturing has to start before the file is opened, so that the complaint about it is caught.
    testing::internal::CaptureStderr();
    // A new object, because the fixture's registry was already opened before the broken file was
    // written.
    CRegistry reg;
    reg.Open(KEY);
    {
        Options options(reg);
        // The readable part of the broken line is not used: the type is the default Ply, not Time.
        ExpectControl(options.GetTimeControl(0), TimeControlType::Ply, 2, 0, "primary");
        EXPECT_EQ(options.m_folder, "MP3\\GUITAR\\");
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("is damaged"), std::string::npos) << said;
    // The broken file is kept under a new name, so its contents are not lost when the defaults are
    // saved.
    EXPECT_TRUE(std::filesystem::exists(Home() + "/Tolvane/Chess 2.5/settings.txt.damaged"));
    // The defaults were saved in a fresh file at the end.
    CString type;
    // Read after the inner scope, since the defaults reach the store only when the Options object
    // is destroyed.
    reg.GetString("Primary Time Control/Search Type", &type, "");
    EXPECT_EQ(type, "Ply");
}

} // namespace
