/*
 * Holds the one current host behind a pointer that is never null, falling back to a built-in
 * default.
 */
#include "engine/SearchHost.h"

#include "engine/Move.h"

namespace {
SearchHost g_defaultHost;
SearchHost* g_host = &g_defaultHost;

void RequestSound(int waveId) { g_host->PlaySoundAsync(waveId); }
} // namespace

SearchHost::Pumped SearchHost::PumpMessage(int& /*quitCode*/) { return Pumped::Nothing; }

bool SearchHost::SetTimer(void* /*window*/, std::uintptr_t /*id*/, unsigned /*milliseconds*/, TimerProc /*proc*/)
{
    // Claims success without a timer, since a refused timer would end the search without a move.
    return true;
}

std::time_t SearchHost::Now() { return std::time(nullptr); }

void SetSearchHost(SearchHost* host)
{
    g_host = host != nullptr ? host : &g_defaultHost;
    SetSoundRequest(host != nullptr ? RequestSound : nullptr);
}

SearchHost& GetSearchHost() { return *g_host; }
