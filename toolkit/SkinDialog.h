#pragma once

#include "platform/app/Dialog.h"
#include "platform/gfx/CRgn.h"
#include "toolkit/JpegImage.h"
#include "toolkit/Layout.h"

#include <functional>
#include <memory>
#include <vector>

class CImgView;
class CScrollGroup;
class CSkinButton;
class CSkinEdit;
class CSkinListBox;
class CSkinProgress;
class CSkinStatic;
class CSkinText;

// Layout buttons carry ids in this range; their names are their pictures'.
constexpr UINT SKIN_BUTTON_FIRST_ID = 2000;
constexpr UINT SKIN_BUTTON_LAST_ID = 2100;

// A borderless popup whose whole look is its face picture with a black drop
// shadow, built from a TXT layout: the face line places it, each element
// line makes one child control. It owns those controls, routes their clicks
// through the hooks OnDlgCancel, OnDlgOk, OnButton and CreateView, and gives
// push, check and radio buttons their standard behaviour:
//   - a push button whose name contains "OK" ends the dialog with IDOK, one
//     containing "CANCEL" with IDCANCEL (both case-sensitive), any other one
//     with its own id unless a scroll group takes the click;
//   - all radio buttons of a dialog form one group; check buttons toggle;
//     marked buttons do not change.
// A dialog whose layout or face picture is missing gets no window: DoModal
// answers -1 and CreateModeless FALSE.
class CSkinDialog : public CDialog {
public:
    CSkinDialog(const char* layoutName, CPoint* position, CWnd* parent, BOOL modeless, int shadow);
    ~CSkinDialog() override;

    BOOL CreateModeless();

    // Creates the controls of the layout name, then deletes those that were
    // there before. A missing layout creates and deletes nothing.
    BOOL LoadLayout(const char* name);

    // Hooks. The first two are asked before IDCANCEL / IDOK end the dialog
    // and OnButton before a layout button (ids 2000-2100) acts; nonzero means
    // handled. CreateView gets the rest of each "view" line.
    virtual BOOL OnDlgCancel() { return FALSE; }
    virtual BOOL OnDlgOk() { return FALSE; }
    virtual BOOL OnButton(const CString& name, UINT id);
    virtual void CreateView(const char* rest);

    // Lookups act on the first control that matches, in layout order.
    BOOL SetCheck(UINT id, int state);     // no redraw; FALSE when no button has the id
    int GetCheck(UINT id) const;           // -1 for a push button or no such button
    int GetCheckedId() const;              // -1 when none is checked
    CString GetCheckedName() const;        // empty when none is checked
    // name (when not null) or id must match.
    CSkinButton* FindButton(const char* name, UINT id) const;
    void PresetCheck(UINT id);             // checked when the window opens
    void SetStaticText(const char* name, const char* text);
    // Without an edit of that name nothing happens (text keeps its value).
    void SetEditText(const char* name, const char* text);
    void GetEditText(const char* name, CString& text) const;
    // List box number index (from 0, in layout order): emptied, then filled
    // with items in order. Nothing when there is no such list box.
    void FillListBox(int index, const std::vector<CString>& items);
    // -1 without such a list box; else its selected row, and when that is a
    // row, text becomes its text.
    int GetListBoxSelText(int index, CString& text) const;
    // Shows text in the game's fading message box.
    void ShowMessage(const char* text);

    // Where ShowMessage goes: the program's main window installs its own.
    static void SetMessageHandler(std::function<void(const char*)> handler);

    const CString& GetLayoutName() const { return m_layoutName; }
    const CJpegImage& GetFace() const { return m_face; }
    const CRect& GetWindowRectangle() const { return m_windowRect; }
    const std::vector<std::unique_ptr<CSkinButton>>& GetButtons() const { return m_buttons; }
    const std::vector<std::unique_ptr<CSkinListBox>>& GetListBoxes() const { return m_listBoxes; }
    const std::vector<std::unique_ptr<CSkinStatic>>& GetStatics() const { return m_statics; }
    const std::vector<std::unique_ptr<CScrollGroup>>& GetScrollGroups() const { return m_scrollGroups; }
    const std::vector<std::unique_ptr<CSkinEdit>>& GetEdits() const { return m_edits; }
    const std::vector<std::unique_ptr<CSkinText>>& GetTexts() const { return m_texts; }
    const std::vector<std::unique_ptr<CSkinProgress>>& GetProgressBars() const { return m_progressBars; }
    // Picture views alive in the dialog.
    std::vector<CImgView*> GetPictures() const;

    BOOL OnInitDialog() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnPaint() override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    // Scroll groups keep their positions in the settings, per layout and group.
    void OnDestroy() override;

    CJpegImage m_face;

private:
    // A picture view deletes itself with its window; the handle tells
    // whether it is still there.
    struct Picture {
        CImgView* view = nullptr;
        HWND hwnd = nullptr;
    };
    BOOL HandleLayoutButton(CSkinButton* button, UINT id);
    BOOL OfferToScrollGroups(UINT id);
    void CreateElement(const LayoutElement& element);
    CSkinEdit* FindEdit(const char* name) const;

    BOOL m_hasLayout = FALSE;
    BOOL m_modeless = FALSE;
    DialogTemplate m_template;
    std::vector<UINT> m_presetChecks;
    CRgn m_region;
    int m_shadow = 1;
    CWnd* m_parent = nullptr;
    CPoint m_position;
    std::vector<std::unique_ptr<CSkinButton>> m_buttons;
    std::vector<std::unique_ptr<CScrollGroup>> m_scrollGroups;
    std::vector<std::unique_ptr<CSkinEdit>> m_edits;
    std::vector<std::unique_ptr<CSkinText>> m_texts;
    std::vector<Picture> m_pictures;
    std::vector<std::unique_ptr<CSkinListBox>> m_listBoxes;
    std::vector<std::unique_ptr<CSkinStatic>> m_statics;
    std::vector<std::unique_ptr<CSkinProgress>> m_progressBars;
    CString m_layoutName;
    CRect m_windowRect;
};
