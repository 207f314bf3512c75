#pragma once

#include "platform/app/Dialog.h"
#include "server/window/JpegImage.h"

#include <memory>
#include <vector>

namespace srv {

class CImgView;
class CScrollGroup;
class CSkinButton;
class CSkinEdit;
class CSkinListBox;
class CSkinText;
struct LayoutElement;

// Layout buttons carry ids in this range; their names are their pictures'.
constexpr UINT SKIN_BUTTON_FIRST_ID = 2000;
constexpr UINT SKIN_BUTTON_LAST_ID = 2100;

// The server's skinned dialog: always modal, a borderless popup exactly the
// size of its face picture (no shadow, no outline), built from a TXT layout
// with the server's keyword set. The window is dragged by the rectangle of
// the layout's caption line. It owns the controls the layout creates and
// routes the clicks of its image buttons (ids 2000-2100):
//   - OnButton is asked first; nonzero ends the handling;
//   - a push button whose name contains "OK" ends the dialog with IDOK, one
//     containing "CANCEL" with IDCANCEL; else the scroll groups are offered
//     the click; an unclaimed push button does nothing more;
//   - a two-state button toggles whatever its kind (so a radio button
//     toggles like a check button), and every other radio button is reset.
// Escape on the dialog ends it with 0. Nothing is kept in the settings.
// A dialog whose layout or face picture is missing gets no window (DoModal
// answers -1).
class CSkinDialog : public CDialog {
public:
    CSkinDialog(const char* layoutName, CPoint* position, CWnd* parent);
    ~CSkinDialog() override;

    // Creates the controls of the layout name, then deletes those that were
    // there before. A missing layout creates and deletes nothing.
    BOOL LoadLayout(const char* name);

    virtual BOOL OnButton(const CString& name, UINT id);
    // Gets the rest of each "view" line.
    virtual void CreateView(const char* rest);

    BOOL OnInitDialog() override;

    const CString& GetLayoutName() const { return m_layoutName; }
    const CJpegImage& GetFace() const { return m_face; }
    const CRect& GetCaptionRect() const { return m_captionRect; }
    // The window's rectangle as the template gives it, moved by the position.
    CRect GetWindowRectangle() const;
    // name (when not null) or id must match; the first in layout order.
    CSkinButton* FindButton(const char* name, UINT id) const;
    const std::vector<std::unique_ptr<CSkinButton>>& GetButtons() const { return m_buttons; }
    const std::vector<std::unique_ptr<CScrollGroup>>& GetScrollGroups() const { return m_scrollGroups; }
    const std::vector<std::unique_ptr<CSkinEdit>>& GetEdits() const { return m_edits; }
    const std::vector<std::unique_ptr<CSkinText>>& GetTexts() const { return m_texts; }
    const std::vector<std::unique_ptr<CSkinListBox>>& GetListBoxes() const { return m_listBoxes; }
    // Picture views alive in the dialog.
    std::vector<CImgView*> GetPictures() const;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnPaint() override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    LRESULT OnNcHitTest(CPoint screenPoint) override;

    CJpegImage m_face;

private:
    // A picture view deletes itself with its window; the handle tells
    // whether it is still there.
    struct Picture {
        CImgView* view = nullptr;
        HWND hwnd = nullptr;
    };
    void CreateElement(const LayoutElement& element);
    CSkinButton* ButtonOfWindow(HWND window) const;

    DialogTemplate m_template;
    std::vector<std::unique_ptr<CSkinButton>> m_buttons;
    std::vector<std::unique_ptr<CScrollGroup>> m_scrollGroups;
    std::vector<std::unique_ptr<CSkinEdit>> m_edits;
    std::vector<std::unique_ptr<CSkinText>> m_texts;
    std::vector<Picture> m_pictures;
    std::vector<std::unique_ptr<CSkinListBox>> m_listBoxes;
    CPoint m_position;
    CRect m_captionRect;
    CString m_layoutName;
};

} // namespace srv
