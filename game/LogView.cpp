#include "game/LogView.h"

#include <cassert>

CLogView* g_pLogView = nullptr;

CLogView::CLogView() : m_entries(100) {}

CLogView::~CLogView()
{
    if (g_pLogView == this)
        g_pLogView = nullptr;
}

BOOL CLogView::CreateFromLayout(CWnd* /*parent*/, CCreateContext* /*context*/, const char* /*line*/, CPoint /*origin*/)
{
    return FALSE;
}

void CLogView::AddMove(const Board& /*board*/, const MoveWithUndo& move, const char* text,
                       const SearchStatistics* /*statistics*/, BOOL /*write*/)
{
    // A move after a take-back replaces the entries that were taken back.
    m_entries.SetSize(static_cast<std::uint32_t>(m_currentIndex));
    m_entries.Add(LogEntry(move, text));
    m_currentIndex = static_cast<int>(m_entries.GetSize());
}

const LogEntry& CLogView::GetEntry(int i) const
{
    assert(i >= 0 && i < GetCount());
    return m_entries[static_cast<std::uint32_t>(i)];
}

int CLogView::GetCount() const
{
    return static_cast<int>(m_entries.GetSize());
}

const LogEntry& CLogView::Current() const
{
    assert(m_currentIndex >= 1 && "current()");
    return m_entries[static_cast<std::uint32_t>(m_currentIndex - 1)];
}

BOOL CLogView::StepBack()
{
    if (m_currentIndex <= 0)
        return FALSE;
    --m_currentIndex;
    return TRUE;
}

BOOL CLogView::StepForward()
{
    if (m_currentIndex >= GetCount())
        return FALSE;
    ++m_currentIndex;
    return TRUE;
}

void CLogView::Clear()
{
    m_entries.SetSize(0);
    m_currentIndex = 0;
}

void CLogView::OnDraw(CDC* /*dc*/) {}
