/*
 * Groups the flat move list into numbered pairs of white and black moves and formats them as text.
 * MovePairs alone settles numbering and gaps; the two formatters differ in spacing and in
 * returning one string or separate lines.
 */
#include "game/MovePairs.h"

#include "game/LogView.h"

std::vector<MovePair> MovePairs(const CLogView& list)
{
    std::vector<MovePair> pairs;
    const int count = list.GetCount();
    const auto text = [&](int i) {
        const char* t = list.GetEntry(i).GetText();
        return CString(t ? t : "");
    };
    int i = 0;
    // When Black moved first, dots fill White's place: three entries give pair 1 with "..." and
    // entry 0, then pair 2 with entries 1 and 2.
    if (count > 0 && list.GetEntry(0).GetMove().MovedPiece().Color() == Black && !list.GetEntry(0).GetMove().IsNull()) {
        pairs.push_back({1, "...", text(0)});
        i = 1;
    }
    // An odd move at the end gets an empty black half.
    for (; i < count; i += 2)
        pairs.push_back({static_cast<int>(pairs.size()) + 1, text(i), i + 1 < count ? text(i + 1) : CString()});
    return pairs;
}

CString GameMovesText(const CLogView& list)
{
    CString text;
    for (const MovePair& pair : MovePairs(list)) {
        CString white;
        white.Format("%d. %s", pair.number, static_cast<const char*>(pair.white));
        // A short white half such as "1. e4", 5 characters, takes an extra tab to keep the black
        // column aligned.
        if (white.GetLength() < 9)
            white += '\t';
        CString line;
        line.Format("%s\t%s", static_cast<const char*>(white), static_cast<const char*>(pair.black));
        text += line + "\n";
    }
    return text;
}

std::vector<CString> HistoryLines(const CLogView& list)
{
    std::vector<CString> lines;
    for (const MovePair& pair : MovePairs(list)) {
        CString white;
        white.Format("%d. %s", pair.number, static_cast<const char*>(pair.white));
        if (white.GetLength() <= 8)
            white += "  ";
        CString line;
        line.Format("%s    %s", static_cast<const char*>(white), static_cast<const char*>(pair.black));
        lines.push_back(line);
    }
    return lines;
}
