#pragma once

#include "platform/base/CString.h"
#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"
#include "platform/ui/Wnd.h"

#include <memory>
#include <vector>

class CImgView;
class CSkinButton;

// A list of items stepped through with up to three navigation buttons while
// picture views show the pictures of the current item. An item's key is its
// text up to its first blank: "right" and "left" move to the next or
// previous item with another key, "type" to the next item with the same key,
// all wrapping round. View j shows the picture numbered base j + position.
// Made from a layout's scroll{ block and owned by its dialog.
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
    // Clamped to the items (0 for an empty group); the views follow.
    void SetPosition(int n);
    int GetPosition() const { return m_position; }
    // Whether window is one of the group's navigation buttons.
    BOOL HasButton(HWND window) const;

    int GetCount() const { return m_count; }
    const std::vector<CString>& GetItems() const { return m_items; }
    std::vector<CImgView*> GetViews() const;

private:
    struct View {
        CImgView* view = nullptr;   // deletes itself with its window
        HWND hwnd = nullptr;
    };
    int ItemCount() const { return static_cast<int>(m_items.size()); }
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
