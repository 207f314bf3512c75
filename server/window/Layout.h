#pragma once

#include "platform/base/CString.h"
#include "platform/base/Rect.h"
#include "toolkit/Layout.h"

#include <string_view>
#include <vector>

namespace srv {

// Element keywords of the server's layouts, in the order the parser tests
// them. There is no jbutd, progress or static; caption is the server's own.
enum class LayoutKeyword {
    Scroll,  // "scroll{" ... "}": a scroll group from the block
    But,     // bitmap button
    Jbut,    // image button
    Text,    // bitmap-font text
    Caption, // left top right bottom: the strip that drags the window
    Edit,    // NAME left top right bottom R G B R G B (always id 100)
    Image,   // NAME x y: a picture view
    View,    // handed to the dialog's own CreateView
    Listbox, // rectangle, three colours, thumb picture, bar rectangle
};

// One element line. m_rest is the rest of the line after the keyword (the
// block between the braces for scroll{); image lines give m_name and
// m_point, caption lines m_rect.
struct LayoutElement {
    LayoutKeyword m_keyword = LayoutKeyword::View;
    CString m_rest;
    CString m_name;
    CPoint m_point;
    CRect m_rect;
};

// A layout of the server: the face line as the game's layouts have it, then
// element lines with the server's keyword set; a line whose first word is
// no keyword is skipped whole.
class CLayout {
public:
    // Finds the TXT resource name (without regard to case). FALSE when
    // there is none.
    BOOL Load(const char* name);
    void Parse(std::string_view text);

    const LayoutFace& GetFace() const { return m_face; }
    const std::vector<LayoutElement>& GetElements() const { return m_elements; }

    static std::vector<LayoutElement> ParseElements(std::string_view text);

private:
    LayoutFace m_face;
    std::vector<LayoutElement> m_elements;
};

} // namespace srv
