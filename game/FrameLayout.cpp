/*
 * Turns the main window's layout text into a list of entries and checks that the required views
 * are there. Load hands the resource's bytes to Parse, which looks up each word in the keyword
 * table and reads what that element needs. An entry that is too long goes to the refused list and
 * parsing carries on. CheckViews counts kept entries only, so a refused info line is also reported
 * as a missing view.
 */
#include "game/FrameLayout.h"

#include "platform/res/Resources.h"
#include "toolkit/LayoutReader.h"

#include <algorithm>

namespace {

struct Keyword {
    const char* word;
    FrameElement element;
};

// Searched by word when parsing and by element when naming. An element without a row here would
// never be recognised, and its keyword would come out empty.
constexpr Keyword KEYWORDS[] = {
    {"face", FrameElement::Face},       {"text", FrameElement::Text},   {"jbut", FrameElement::Button},
    {"display", FrameElement::Display}, {"clock", FrameElement::Clock}, {"log", FrameElement::Log},
    {"figs", FrameElement::Figures},    {"blink", FrameElement::Blink}, {"info", FrameElement::Info},
};

const Keyword* FindKeyword(const CString& word)
{
    for (const Keyword& k : KEYWORDS)
        if (word == k.word)
            return &k;
    return nullptr;
}

} // namespace

const char* FrameElementKeyword(FrameElement element)
{
    for (const Keyword& k : KEYWORDS)
        if (k.element == element)
            return k.word;
    return "";
}

BOOL FrameLayout::Load(const char* name)
{
    const auto bytes = plat::FindProgramResource("TXT", name ? name : "");
    // The entries of an earlier load survive this failure, since only Parse clears them.
    if (!bytes)
        return FALSE;
    Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    return TRUE;
}

void FrameLayout::Parse(std::string_view text)
{
    m_entries.clear();
    m_refused.clear();
    CLayoutReader in(text);
    while (!in.AtEndOfWords()) {
        const Keyword* keyword = FindKeyword(in.ReadWord());
        if (!keyword)
            continue;
        FrameLayoutEntry entry;
        entry.m_element = keyword->element;
        CString refused;
        switch (keyword->element) {
        case FrameElement::Face:
            entry.m_text = in.ReadWord();
            break;
        case FrameElement::Info: {
            // Four separate statements fix the reading order; as arguments of one CRect call the
            // reads could run in any order and swap the edges.
            const int left = in.ReadInt();
            const int top = in.ReadInt();
            const int right = in.ReadInt();
            const int bottom = in.ReadInt();
            entry.m_rect = CRect(left, top, right, bottom);
            entry.m_text = in.ReadWord();
            // A name of 19 characters is kept and one of 20 is refused. The message quotes no more
            // than its first 40 characters.
            if (entry.m_text.GetLength() > FONT_MAX)
                refused.Format("info: the font name \"%.40s...\" is longer than %d characters", entry.m_text.GetString(),
                               FONT_MAX);
            break;
        }
        default:
            in.SkipSeparator();
            // Kept as plain text for the element's own class to read, as
            // CFiguresView::CreateFromLine does with the eight numbers of a figs line.
            entry.m_text = in.ReadRestOfLine();
            if (entry.m_text.GetLength() > REST_MAX)
                refused.Format("%s: the line is longer than %d characters", keyword->word, REST_MAX);
            break;
        }
        if (refused.IsEmpty())
            m_entries.push_back(entry);
        else
            m_refused.push_back(refused);
    }
}

int FrameLayout::Count(FrameElement element) const
{
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(),
                                          [element](const FrameLayoutEntry& e) { return e.m_element == element; }));
}

CString FrameLayout::CheckViews() const
{
    CString problems;
    for (FrameElement view : FRAME_VIEWS) {
        const int n = Count(view);
        if (n == 1)
            continue;
        CString one;
        // The separator is empty for the first problem only. With no clock and two logs the text
        // reads: "clock" is missing, "log" appears more than once.
        one.Format("%s\"%s\" %s", problems.IsEmpty() ? "" : ", ", FrameElementKeyword(view),
                   n == 0 ? "is missing" : "appears more than once");
        problems += one;
    }
    return problems;
}
