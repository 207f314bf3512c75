/*
 * Keeps the text of four pages and draws the one whose button is checked in the parent dialog.
 * Chat lines are appended as they come, while an info page replaces its predecessor whole, after
 * its first word has chosen the page. Both store first and then redraw at once, and OnDraw works
 * out the visible rows anew from the slider each time.
 */
#include "game/ChatFieldView.h"

#include "game/ChatDlg.h"
#include "game/Chess.h"
#include "platform/gfx/CDC.h"
#include "toolkit/LayoutReader.h"

namespace {

// Compares characters directly, so negative char values need no cast, as they would for
// std::isspace.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Adds piece to page, cut into lines of at most MAX_LINE bytes; an empty
// piece adds nothing.
void AddPiece(std::vector<CString>& page, std::string_view piece)
{
    // A piece of 4500 bytes becomes lines of 1999, 1999 and 502. The cut counts bytes, not
    // characters.
    while (!piece.empty()) {
        const std::size_t n = std::min(piece.size(), CChatFieldView::MAX_LINE);
        page.emplace_back(piece.substr(0, n));
        piece.remove_prefix(n);
    }
}

} // namespace

CChatFieldView::CChatFieldView() = default;
CChatFieldView::~CChatFieldView() = default;

BOOL CChatFieldView::CreateFromLine(const char* line, CChatDlg* parent)
{
    CLayoutReader in(line ? line : "");
    return CreateFromReader(in, parent, 102);
}

void CChatFieldView::AddChatLine(const CString& sender, const CString& text)
{
    // m_chatSenders runs parallel to the chat page: entry i names the sender of line i, which
    // OnDraw relies on for the colour. Add to or remove from both together.
    m_chatSenders.push_back(sender);
    CString line;
    line.Format("%s:%s", sender.GetString(), text.GetString());
    m_pages[PAGE_CHAT].push_back(line);
    RedrawNow();
}

void CChatFieldView::SetInfoPage(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    std::size_t end = pos;
    while (end < text.size() && !IsBlank(text[end]))
        ++end;
    const std::string_view word = text.substr(pos, end - pos);
    int page = -1;
    if (word == "Top20:")
        page = PAGE_TOP20;
    else if (word == "Statistics:")
        page = PAGE_STATISTICS;
    else if (word == "News:")
        page = PAGE_NEWS;
    if (page < 0)
        return;
    std::vector<CString>& lines = m_pages[page];
    lines.clear();
    // The heading word stays as the page's first row.
    lines.emplace_back(word);
    // Skips the one blank after the heading. For "News:" alone end is 5 and so is the size;
    // without the min, substr(6) would throw std::out_of_range.
    std::string_view rest = text.substr(std::min(end + 1, text.size()));
    if (page == PAGE_NEWS) {
        // One entry per line, whether the file ends its lines with CR LF,
        // CR or LF.
        while (!rest.empty()) {
            const std::size_t cut = rest.find_first_of("\r\n");
            // When no line end is left, cut is npos and substr takes all that remains. Empty lines
            // vanish, because AddPiece adds nothing for them.
            AddPiece(lines, rest.substr(0, cut));
            if (cut == std::string_view::npos)
                break;
            const std::size_t skip = rest[cut] == '\r' && cut + 1 < rest.size() && rest[cut + 1] == '\n' ? 2 : 1;
            rest.remove_prefix(cut + skip);
        }
    } else {
        std::size_t i = 0;
        while (i < rest.size()) {
            while (i < rest.size() && IsBlank(rest[i]))
                ++i;
            std::size_t j = i;
            while (j < rest.size() && !IsBlank(rest[j]))
                ++j;
            // Trailing blanks leave i at the end, giving an empty piece that adds no row.
            AddPiece(lines, rest.substr(i, j - i));
            i = j;
        }
    }
    RedrawNow();
}

int CChatFieldView::GetShownPage() const
{
    int page = PAGE_CHAT;
    if (!m_pParent)
        return page;
    // The order must follow the Page enum, since the index becomes the page; the values repeat
    // CChatDlg's ID_TOP20 to ID_CHAT. If several are checked, the last one wins.
    static constexpr UINT BUTTONS[] = {2000, 2001, 2002, 2003};
    for (int i = 0; i < PAGE_COUNT; ++i)
        if (m_pParent->GetCheck(BUTTONS[i]) == 1)
            page = i;
    return page;
}

void CChatFieldView::OnDraw(CDC* dc)
{
    DrawOffscreen(dc, [this](CDC& memory, int, int h) {
        const int lineHeight = memory.GetTextExtent("SSSSS").cy;
        const int page = GetShownPage();
        const std::vector<CString>& lines = m_pages[page];
        const int rows = static_cast<int>(lines.size());
        const ChatScroll scroll = ComputeChatScroll(rows, lineHeight, h, ScrollRatio());
        const Chess* document = m_pParent ? m_pParent->m_pDocument : nullptr;
        // A line height of zero draws no rows and avoids the division.
        const int shown = lineHeight > 0 ? h / lineHeight + 1 : 0;
        int y = scroll.y;
        for (int row = scroll.first; row < scroll.first + shown && row < rows; ++row) {
            const std::size_t i = static_cast<std::size_t>(row);
            const bool own = page == PAGE_CHAT && document && i < m_chatSenders.size() &&
                             m_chatSenders[i] == document->m_ownName;
            memory.SetTextColor(own ? OWN_LINE_COLOUR : m_crText);
            memory.TextOut(0, y, lines[i]);
            y += memory.GetTextExtent(lines[i]).cy;
        }
    });
}
