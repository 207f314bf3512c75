#pragma once

#include "engine/Move.h"

#include <memory>

// One entry of the game's move log: the move with what is needed to take it
// back, and the text under which it was shown. The entry owns a copy of the
// text; a default entry has none, and copies of it have none either.
class LogEntry {
public:
    LogEntry() = default;
    LogEntry(const MoveWithUndo& move, const char* text);
    LogEntry(const LogEntry& other);
    LogEntry& operator=(const LogEntry& other);
    ~LogEntry() = default;

    const MoveWithUndo& GetMove() const { return m_move; }
    const char* GetText() const { return my_image.get(); }

private:
    static std::unique_ptr<char[]> Duplicate(const char* text);

    MoveWithUndo m_move;
    std::unique_ptr<char[]> my_image;
};
