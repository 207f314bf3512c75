/*
 * Splits the server's player list into lines and drops the user's own, recognised by the name that
 * PlayerLineName cuts out.
 */
#include "game/PlayerListText.h"

CString PlayerLineName(const CString& line)
{
    // Searching from the end lets a name hold brackets itself: "a(b)(1200) 1" gives "a(b)".
    const int open = line.ReverseFind('(');
    return open < 0 ? CString() : line.Left(open);
}

std::vector<CString> ReadPlayerLines(std::string_view text, const CString& ownName)
{
    std::vector<CString> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view piece = text.substr(start, end - start);
        // Lines ended by "\r\n" lose the "\r" too.
        if (!piece.empty() && piece.back() == '\r')
            piece.remove_suffix(1);
        start = end + 1;
        if (piece.empty())
            continue;
        CString line(piece);
        if (PlayerLineName(line) == ownName)
            continue;
        lines.push_back(line);
    }
    return lines;
}
