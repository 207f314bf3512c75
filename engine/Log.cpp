/*
 * Gives each log entry its own heap copy of its text: construction, copying and assignment go
 * through Duplicate, so no two entries share a buffer.
 */
#include "engine/Log.h"

#include <cstring>

std::unique_ptr<char[]> LogEntry::Duplicate(const char* text)
{
    if (text == nullptr)
        return nullptr;
    // The extra one makes memcpy carry the terminating zero across.
    std::size_t n = std::strlen(text) + 1;
    std::unique_ptr<char[]> copy = std::make_unique<char[]>(n);
    std::memcpy(copy.get(), text, n);
    return copy;
}

LogEntry::LogEntry(const MoveWithUndo& move, const char* text) : m_move(move), my_image(Duplicate(text)) {}

LogEntry::LogEntry(const LogEntry& other) : m_move(other.m_move), my_image(Duplicate(other.my_image.get())) {}

LogEntry& LogEntry::operator=(const LogEntry& other)
{
    if (this != &other) {
        m_move = other.m_move;
        my_image = Duplicate(other.my_image.get());
    }
    return *this;
}
