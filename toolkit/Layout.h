#pragma once

#include "platform/base/CString.h"
#include "platform/base/Color.h"
#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

#include <string_view>
#include <vector>

// Element keywords of a dialog layout, in the order the parser tests them.
enum class LayoutKeyword {
    Scroll,     // "scroll{" ... "}": a scroll group from the block
    But,        // bitmap button
    Jbut,       // image button
    Jbutd,      // image button with a marked picture
    Text,       // bitmap-font text
    Edit,       // edit field
    Image,      // picture view
    View,       // handed to the dialog's own CreateView
    Listbox,    // list box with its scroll bar
    Progress,   // progress bar
    Static,     // static text
};

// One element line of a layout. For the keywords whose element reads its own
// line (but, jbut, jbutd, text, edit, listbox, progress, view) m_rest is the
// rest of the line after the keyword; for scroll{ it is the block between the
// braces. image lines give m_name and m_point, static lines m_name, m_rect and
// m_colour.
struct LayoutElement {
    LayoutKeyword m_keyword = LayoutKeyword::View;
    CString m_rest;
    CString m_name;
    CPoint m_point;
    CRect m_rect;
    COLORREF m_colour = 0;
};

// The first line of a layout: a word (not examined), the face picture and
// its position.
struct LayoutFace {
    CString m_word;
    CString m_name;
    int m_x = 0;
    int m_y = 0;
};

// The contents of a scroll{ block, in block order.
struct ScrollBlock {
    // but and jbut lines (m_keyword But or Jbut, m_rest the rest of the line).
    std::vector<LayoutElement> m_buttons;
    // image ID x y: the picture numbered ID (+ the group's position) at
    // m_point, with control id ID (m_id).
    struct Image {
        UINT m_id = 0;
        CPoint m_point;
    };
    std::vector<Image> m_images;
    // scrollsize N: the number announced, and the item lines that follow it
    // (whole lines, blanks included); fewer than N when the block ends first.
    int m_count = 0;
    std::vector<CString> m_items;
};

// A layout: a TXT resource of the program describing a skinned window line
// by line. The first line is the face line; each further line whose first
// word is a keyword (matched with regard to case) is one element; any other
// line is skipped whole, which is how lines are commented out ("//jbut ...").
class CLayout {
public:
    CLayout() = default;

    // Finds the TXT resource name (without regard to case) and reads it.
    // FALSE when there is none; the layout is then empty.
    BOOL Load(const char* name);
    // Reads a layout from its text.
    void Parse(std::string_view text);

    BOOL IsLoaded() const { return m_loaded; }
    const LayoutFace& GetFace() const { return m_face; }
    const std::vector<LayoutElement>& GetElements() const { return m_elements; }

    // The element lines of a text whose first line is a face line.
    static std::vector<LayoutElement> ParseElements(std::string_view text);
    static LayoutFace ParseFace(std::string_view text);
    // A scroll{ block's text. Inside a block a word that is no keyword is
    // skipped alone, not its whole line.
    static ScrollBlock ParseScrollBlock(std::string_view block);

    // Tells the user that the layout name is missing, in the system message
    // box: "Cant find resourse NAME,type TXT".
    static void ReportMissing(const char* name);
    static CString MissingText(const char* name);

private:
    BOOL m_loaded = FALSE;
    LayoutFace m_face;
    std::vector<LayoutElement> m_elements;
};
