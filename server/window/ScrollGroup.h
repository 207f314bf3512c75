#pragma once

#include "platform/base/CString.h"
#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"
#include "platform/ui/Wnd.h"

#include <memory>
#include <vector>

namespace srv {

class CImgView;
class CSkinButton;

// The server's scroll group: items stepped through with up to three
// navigation buttons while picture views show the current item's pictures
// (see toolkit/ScrollItems.h for the steps). An image button line with a
// navigation word makes a two-state button, whose clicks toggle it and so
// never reach the group; bitmap buttons named "left", "right" or "type"
// navigate. Made from a layout's scroll{ block and owned by its dialog.
class CScrollGroup {
public:
    CScrollGroup();
    virtual ~CScrollGroup();
    CScrollGroup(const CScrollGroup&) = delete;
    CScrollGroup& operator=(const CScrollGroup&) = delete;

    // Buttons and views become children of parent at their positions plus origin.
    void LoadBlock(const char* block, CWnd* parent, CPoint* origin);
    // TRUE when id is one of the navigation buttons: the position moves and
    // the views show the new item's pictures.
    BOOL OnArrowButton(UINT id);

    // The group's button with that window, or null.
    CSkinButton* FindButton(HWND window) const;
    int GetPosition() const { return m_position; }
    const std::vector<CString>& GetItems() const { return m_items; }

private:
    struct View {
        CImgView* view = nullptr; // deletes itself with its window
        HWND hwnd = nullptr;
    };
    void ShowPictures();

    std::unique_ptr<CSkinButton> m_leftButton;
    std::unique_ptr<CSkinButton> m_rightButton;
    std::unique_ptr<CSkinButton> m_typeButton;
    std::vector<std::unique_ptr<CSkinButton>> m_otherButtons; // made by the block, no role
    std::vector<CString> m_items;
    std::vector<View> m_views;
    int m_count = 0;
    int m_position = 0;
    UINT m_leftId = 0;
    UINT m_rightId = 0;
    UINT m_typeId = 0;
    std::vector<int> m_pictureBases;
};

} // namespace srv
