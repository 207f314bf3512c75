#pragma once

#include "platform/ui/Messages.h"

#include <initializer_list>
#include <vector>

// An accelerator table: key combinations that become WM_COMMAND.
class CAcceleratorTable {
public:
    CAcceleratorTable() = default;
    CAcceleratorTable(std::initializer_list<ACCEL> entries) : m_entries(entries) {}
    void Add(const ACCEL& entry) { m_entries.push_back(entry); }
    const std::vector<ACCEL>& Entries() const { return m_entries; }
    bool IsEmpty() const { return m_entries.empty(); }

private:
    std::vector<ACCEL> m_entries;
};

// When msg is a key-down (FVIRTKEY entries, modifiers matched exactly) or a
// character (other entries) of the table, sends WM_COMMAND with the entry's
// command in the low word and 1 in the high word to hWnd, and answers TRUE.
BOOL TranslateAccelerator(HWND hWnd, const CAcceleratorTable& table, MSG* msg);
