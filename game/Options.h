#pragma once

#include "engine/TimeControl.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <utility>

class CRegistry;

// Positions of the preference flags in Options::m_flags.
enum PreferenceFlag {
    PREF_BEEP_AFTER_MOVE = 0,
    PREF_BEEP_ON_ERROR = 1,
    PREF_CAN_RESIGN = 2,
    PREF_USE_BOOK = 3,
    PREF_THINK_WHEN_IDLE = 4,
    PREF_RANDOMIZE_MOVES = 5,
    PREF_SHOW_COMP_MOVE = 6,
    PREF_MP3_MUSIC = 7,
    PREF_SPEECH = 8,
    PREF_COUNT = 9,
};

// The user's preferences: nine on/off flags, the music folder and the
// engine's primary and secondary time controls. Read from the settings store
// when built, written back when destroyed; in between they change only in
// memory (the settings dialogs and the game write the public fields).
class Options {
public:
    explicit Options(CRegistry& registry);
    virtual ~Options();
    Options(const Options&) = delete;
    Options& operator=(const Options&) = delete;

    // Writes the time controls, the flags and the folder to the store.
    void Save();

    // Control number index: 0 the primary, 1 the secondary. Loading brings
    // the stored numbers into range; a stored type name that is none of the
    // five gives the control's default type.
    void LoadTimeControl(int index, TimeControlType* type, std::pair<std::int32_t, std::int32_t>* values);
    void SaveTimeControl(int index, TimeControlType type, std::pair<std::int32_t, std::int32_t> values);

    TimeControl& GetTimeControl(int i) { return i == 0 ? m_primary : m_secondary; }
    const TimeControl& GetTimeControl(int i) const { return i == 0 ? m_primary : m_secondary; }
    void SetTimeControl(const TimeControl& tc, int i) { GetTimeControl(i) = tc; }

    void GetPreferences(int* flags) const;     // PREF_COUNT integers
    void SetPreferences(const int* flags);

    BOOL GetBeepOnError() const { return m_flags[PREF_BEEP_ON_ERROR]; }
    BOOL GetUseBook() const { return m_flags[PREF_USE_BOOK]; }
    BOOL GetThinkWhenIdle() const { return m_flags[PREF_THINK_WHEN_IDLE]; }
    BOOL GetRandomizeMoves() const { return m_flags[PREF_RANDOMIZE_MOVES]; }
    BOOL GetSpeech() const { return m_flags[PREF_SPEECH]; }
    // The engine never resigns, whatever the preference says.
    BOOL GetCanResign() const { return FALSE; }

    CString m_folder;         // music folder, normally ending in "\"
    int m_flags[PREF_COUNT];  // 0 off, anything else on
    TimeControl m_primary;    // the whole game, or its first period
    TimeControl m_secondary;  // after the first period of a Tournament control; else type None

private:
    CRegistry& m_registry; // the program's store; outlives the options
};

// The one instance, owned by the game document.
extern Options* g_pOptions;
