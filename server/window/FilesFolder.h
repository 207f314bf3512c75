#pragma once

#include "platform/base/CString.h"

#include <functional>
#include <optional>

// Where the server keeps "rating" and "info.txt": the folder stored in the
// program's settings, asked for once at the first start.
class CFilesFolder {
public:
    // The settings key and entry of the folder, and of where an earlier
    // build of the server kept it.
    static constexpr const char* SECTION = "server";
    static constexpr const char* ENTRY = "directory";
    static constexpr const char* OLD_KEY = "Software\\Tolvane\\application";

    // Asks for the folder. The picker answers the chosen folder, or nothing
    // when the user cancelled; a null picker means there is no display to
    // ask on. A chosen folder that is not a writable folder is refused with
    // complain's message and the picker is asked again. Answers the folder
    // (ending in a separator) to store, or empty: the server then keeps its
    // files in the current folder, nothing is stored, and note says why.
    static CString Ask(const std::function<std::optional<CString>()>& picker,
                       const std::function<void(const CString&)>& complain, CString* note);

    // The folder an earlier build stored under OLD_KEY, cleared there so that
    // it is read only once; empty when there is none.
    static CString TakeOldFolder();

    // Whether folder is a folder this program may write into.
    static bool IsWritableFolder(const CString& folder);
    // The current folder, for the log.
    static CString Current();
};
