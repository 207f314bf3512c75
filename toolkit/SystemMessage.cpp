/*
 * Messages go through one replaceable handler, and setting an empty one brings back the standard
 * error output.
 */
#include "toolkit/SystemMessage.h"

#include <cstdio>
#include <utility>

namespace {

std::function<void(const CString&)>& Handler()
{
    // Built on first use, so start-up code can install a handler.
    static std::function<void(const CString&)> handler;
    return handler;
}

} // namespace

void ShowSystemMessage(const CString& text)
{
    if (Handler())
        Handler()(text);
    else
        std::fprintf(stderr, "%s\n", text.GetString());
}

void SetSystemMessageHandler(std::function<void(const CString&)> handler)
{
    Handler() = std::move(handler);
}
