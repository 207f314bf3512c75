/*
 * Keeps a local copy of each text set and, while SDL video runs, mirrors it to the desktop as
 * UTF-8; reads prefer the desktop and fall back to the copy.
 */
#include "platform/app/Clipboard.h"

#include "platform/base/CodePage.h"

#include <SDL.h>

namespace plat {

namespace {
CString g_localClipboard;
}

void SetClipboardText(const CString& text)
{
    g_localClipboard = text;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_SetClipboardText(Cp1251ToUtf8(text.Str()).c_str());
}

CString GetClipboardText()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
        char* utf8 = SDL_GetClipboardText();
        if (utf8) {
            CString text(Utf8ToCp1251(utf8));
            // SDL's buffer belongs to the caller.
            SDL_free(utf8);
            return text;
        }
    }
    return g_localClipboard;
}

} // namespace plat
