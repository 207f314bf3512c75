#pragma once

#include "platform/base/CString.h"
#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

#include <string_view>
#include <vector>

// What a line of the main window's layout makes.
enum class FrameElement {
    Face,       // face NAME: the face picture
    Text,       // text: a bitmap-font text
    Button,     // jbut: an image button
    Display,    // the board view
    Clock,      // the clocks
    Log,        // the move list
    Figures,    // figs: the captured-pieces strips
    Blink,      // the turn animation
    Info,       // the move counter
};

// The six views the main window needs, each exactly once.
constexpr FrameElement FRAME_VIEWS[] = {FrameElement::Display, FrameElement::Clock,   FrameElement::Log,
                                        FrameElement::Figures, FrameElement::Blink, FrameElement::Info};

// The keyword of an element ("face", "jbut", "figs" ...).
const char* FrameElementKeyword(FrameElement element);

// One element of the layout, in layout order.
struct FrameLayoutEntry {
    FrameElement m_element = FrameElement::Face;
    // face: the picture name; info: the font name; every other element: the
    // rest of its line after the keyword and one separator.
    CString m_text;
    CRect m_rect;   // info: the counter's rectangle on the face
};

// The main window's layout "BUTTONS", read word by word: a word that is a
// keyword (case-sensitive) takes its entry, any other word is skipped alone.
// A line beginning "//jbut" therefore stays without effect, but "// jbut",
// whose second word is the keyword, still makes a button.
//
// Bounds: the rest of a line holds at most 254 characters and the font of an
// info line at most 19; an entry beyond them is refused (noted in
// GetRefused) and makes nothing.
class FrameLayout {
public:
    static constexpr int REST_MAX = 254;
    static constexpr int FONT_MAX = 19;

    // Reads the TXT resource name; FALSE when there is none.
    BOOL Load(const char* name);
    void Parse(std::string_view text);

    const std::vector<FrameLayoutEntry>& GetEntries() const { return m_entries; }
    // Why entries were refused, one text each.
    const std::vector<CString>& GetRefused() const { return m_refused; }
    // How many entries make the element.
    int Count(FrameElement element) const;
    // Empty when each of the six views appears exactly once; else what is wrong.
    CString CheckViews() const;

private:
    std::vector<FrameLayoutEntry> m_entries;
    std::vector<CString> m_refused;
};
