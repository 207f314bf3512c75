#pragma once

#include "game/ChatTextView.h"
#include "platform/base/CString.h"

#include <string_view>
#include <vector>

// The chat window's text field: four pages (the top twenty, the statistics,
// the news and the chat), of which it shows the one whose button is
// checked in the chat window. On the chat page this player's own lines are
// drawn in their own colour.
class CChatFieldView : public CChatTextView {
public:
    enum Page { PAGE_TOP20 = 0, PAGE_STATISTICS = 1, PAGE_NEWS = 2, PAGE_CHAT = 3, PAGE_COUNT = 4 };
    // A page line holds at most this many bytes; a longer one is cut into
    // pieces of this size.
    static constexpr std::size_t MAX_LINE = 1999;
    static constexpr COLORREF OWN_LINE_COLOUR = RGB(0, 125, 125);

    CChatFieldView();
    ~CChatFieldView() override;

    // line: as CChatTextView reads it.
    BOOL CreateFromLine(const char* line, CChatDlg* parent);

    // The chat page gets "sender:text".
    void AddChatLine(const CString& sender, const CString& text);
    // A server's info page: "Top20:", "Statistics:" or "News:" and its
    // entries (one per word for the first two, one per line for the news).
    // Any other first word changes nothing.
    void SetInfoPage(std::string_view text);

    const std::vector<CString>& GetPage(int page) const { return m_pages[page]; }
    const std::vector<CString>& GetChatSenders() const { return m_chatSenders; }
    // The page the window's buttons select.
    int GetShownPage() const;

    void OnDraw(CDC* dc) override;

private:
    std::vector<CString> m_chatSenders;
    std::vector<CString> m_pages[PAGE_COUNT];
};
