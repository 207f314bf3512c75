#pragma once

#include <cstdint>
#include <string>
#include <utility>

// How long the engine may think. The numeric values are stored in settings
// and written into saved games, so they never change.
enum class TimeControlType : std::int32_t {
    Ply = 0,        // value1: search depth in plies
    Time = 1,       // value1: seconds per move
    Game = 2,       // value2: minutes for the whole game
    Tournament = 3, // value1 moves in value2 minutes
    None = 4,       // no control; only ever the secondary control
};

// A small value type, copied field by field.
class TimeControl {
public:
    TimeControl() = default;
    TimeControl(TimeControlType type, std::int32_t value1, std::int32_t value2)
        : value1(value1), value2(value2), type(type) {}

    TimeControlType GetType() const { return type; }
    void SetType(TimeControlType newType) { type = newType; }
    // (value1, value2); what each means depends on the type.
    std::pair<std::int32_t, std::int32_t> GetValues() const { return {value1, value2}; }

    // The control as text for the move list ("2 ply", "60 seconds/move",
    // "game in 30 minutes", "40 moves/120 minutes", "no limit").
    std::string Image() const;

protected:
    std::int32_t value1 = 2;
    std::int32_t value2 = 0;
    TimeControlType type = TimeControlType::Ply;
};

// One side's progress through the game's time control: the control of the
// period the side is in (the TimeControl base, so a SideTime reads as its
// control), which period that is, where it began and the time carried over.
class SideTime : public TimeControl {
public:
    SideTime() = default;
    SideTime(TimeControlType type, std::int32_t value1, std::int32_t value2)
        : TimeControl(type, value1, value2) {}

    std::int32_t GetPeriod() const { return period; }
    void SetPeriod(std::int32_t p) { period = p; }
    std::int32_t GetPeriodStart() const { return period_start; }
    void SetPeriodStart(std::int32_t moveNumber) { period_start = moveNumber; }
    // Replaces the control only; the counters stay.
    void SetTimeControl(const TimeControl& tc) { static_cast<TimeControl&>(*this) = tc; }
    std::int32_t GetCarriedSeconds() const { return carried_seconds; }
    void SetCarriedSeconds(std::int32_t seconds) { carried_seconds = seconds; }

private:
    std::int32_t period = 0;          // 0 primary control, 1 secondary, then counting on
    std::int32_t period_start = 0;    // number of the move at which the period began
    std::int32_t carried_seconds = 0; // left over from the previous period
};
