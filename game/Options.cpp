/*
 * Moves the preferences between memory and the settings store. The constructor fills the fields,
 * taking each time control through LoadTimeControl, which turns the stored word into a type and
 * limits its numbers; Save, which the destructor also calls, goes back through SaveTimeControl.
 * Both directions build their entry names from the same prefixes and tables, and those tables are
 * indexed by enum values, so their order must follow the enums.
 */
#include "game/Options.h"

#include "platform/store/Registry.h"

Options* g_pOptions = nullptr;

namespace {

// Index = TimeControlType value; these are also the stored words.
const char* const TYPE_NAMES[] = {"Ply", "Time", "Game", "Tournament", "None"};
constexpr int TYPE_COUNT = 5;
// Index = control number.
const char* const CONTROL_PREFIXES[] = {"Primary Time Control/", "Secondary Time Control/"};
const TimeControlType DEFAULT_TYPES[] = {TimeControlType::Ply, TimeControlType::None};

// Index = PreferenceFlag value. These are also the stored entry names, so rewording one would
// leave the user's saved setting unread.
const char* const FLAG_NAMES[PREF_COUNT] = {
    "Beep After Move", "Beep On Error",   "Can Resign", "Use Book", "Think When Idle",
    "Randomize Moves", "Show Comp. Move", "MP3 Music",  "Speech",
};
// Same order as FLAG_NAMES; only "Can Resign" and "Speech" start off.
const int FLAG_DEFAULTS[PREF_COUNT] = {1, 1, 0, 1, 1, 1, 1, 1, 0};

const char PREFERENCES[] = "Preferences/";
const char DEFAULT_FOLDER[] = "MP3\\GUITAR\\";

// Below 1 becomes low (not always 1), above high becomes high.
std::int32_t BringIntoRange(int value, int low, int high)
{
    // With the limits 10 and 500, a stored 0 gives 10 and 900 gives 500, while anything from 1 to
    // 500 is kept.
    if (value < 1)
        return low;
    if (value > high)
        return high;
    return value;
}

// Any index but 0 means the secondary control, as in GetTimeControl, which keeps lookups inside
// the two-entry tables.
int ControlIndex(int index) { return index == 0 ? 0 : 1; }

} // namespace

Options::Options(CRegistry& registry) : m_registry(registry)
{
    for (int i = 0; i < 2; ++i) {
        TimeControlType type;
        std::pair<std::int32_t, std::int32_t> values;
        LoadTimeControl(i, &type, &values);
        // GetTimeControl returns a reference, so this assignment fills m_primary or m_secondary
        // itself.
        GetTimeControl(i) = TimeControl(type, values.first, values.second);
    }
    for (int f = 0; f < PREF_COUNT; ++f)
        m_registry.GetInt(CString(PREFERENCES) + FLAG_NAMES[f], &m_flags[f], FLAG_DEFAULTS[f]);
    // Stored as "Folder"; names match without regard to case.
    m_registry.GetString(CString(PREFERENCES) + "folder", &m_folder, DEFAULT_FOLDER);
}

Options::~Options() { Save(); }

void Options::Save()
{
    for (int i = 0; i < 2; ++i) {
        const TimeControl& tc = GetTimeControl(i);
        SaveTimeControl(i, tc.GetType(), tc.GetValues());
    }
    for (int f = 0; f < PREF_COUNT; ++f)
        m_registry.SetInt(CString(PREFERENCES) + FLAG_NAMES[f], static_cast<DWORD>(m_flags[f]));
    m_registry.SetString(CString(PREFERENCES) + "Folder", m_folder);
}

void Options::LoadTimeControl(int index, TimeControlType* type, std::pair<std::int32_t, std::int32_t>* values)
{
    index = ControlIndex(index);
    const CString prefix = CONTROL_PREFIXES[index];
    const TimeControlType fallback = DEFAULT_TYPES[index];

    CString name;
    // The default is passed as a word, so a missing entry takes the same path through the name
    // search as a stored one.
    m_registry.GetString(prefix + "Search Type", &name, TYPE_NAMES[static_cast<int>(fallback)]);
    *type = fallback;
    // When no name matches, the fallback set above stands.
    for (int t = 0; t < TYPE_COUNT; ++t)
        if (name == TYPE_NAMES[t]) // exact: "ply" is no type name
            *type = static_cast<TimeControlType>(t);

    // Reads one number of the control and brings it into range.
    auto ranged = [&](const char* name, int byDefault, int low, int high) {
        int value = 0;
        m_registry.GetInt(prefix + name, &value, byDefault);
        return BringIntoRange(value, low, high);
    };
    // A value the type does not use stays 0: Game with 30 minutes gives (0, 30), and None gives
    // (0, 0).
    int value1 = 0, value2 = 0;
    switch (*type) {
    case TimeControlType::Ply:
        // A stored depth of 25 comes back as 10.
        value1 = ranged("ply", 2, 1, 10);
        break;
    case TimeControlType::Time:
        value1 = ranged("Seconds", 60, 1, 100);
        break;
    case TimeControlType::Game:
        value2 = ranged("Minutes", 60, 10, 500);
        break;
    case TimeControlType::Tournament:
        value1 = ranged("Moves", 60, 10, 500);
        value2 = ranged("Minutes", 60, 10, 500);
        break;
    case TimeControlType::None:
        break;
    }
    *values = {value1, value2};
}

void Options::SaveTimeControl(int index, TimeControlType type, std::pair<std::int32_t, std::int32_t> values)
{
    const int t = static_cast<int>(type);
    // Guards the TYPE_NAMES lookup. A type outside the table writes nothing, so the control stored
    // before remains.
    if (t < 0 || t >= TYPE_COUNT)
        return;
    const CString prefix = CONTROL_PREFIXES[ControlIndex(index)];
    m_registry.SetString(prefix + "Search Type", TYPE_NAMES[t]);
    // Only the numbers of this type; the others stored under the prefix stay.
    const DWORD value1 = static_cast<DWORD>(values.first);
    const DWORD value2 = static_cast<DWORD>(values.second);
    switch (type) {
    case TimeControlType::Ply:
        m_registry.SetInt(prefix + "ply", value1);
        break;
    case TimeControlType::Time:
        m_registry.SetInt(prefix + "Seconds", value1);
        break;
    case TimeControlType::Game:
        // Game and Tournament share the "Minutes" entry under a prefix, so minutes saved for one
        // are what the other finds when it is loaded next.
        m_registry.SetInt(prefix + "Minutes", value2);
        break;
    case TimeControlType::Tournament:
        m_registry.SetInt(prefix + "Moves", value1);
        m_registry.SetInt(prefix + "Minutes", value2);
        break;
    case TimeControlType::None:
        break;
    }
}

void Options::GetPreferences(int* flags) const
{
    for (int f = 0; f < PREF_COUNT; ++f)
        flags[f] = m_flags[f];
}

// Changes memory only; the store sees the new flags at the next Save.
void Options::SetPreferences(const int* flags)
{
    for (int f = 0; f < PREF_COUNT; ++f)
        m_flags[f] = flags[f];
}
