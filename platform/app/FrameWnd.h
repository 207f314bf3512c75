#pragma once

#include "platform/app/CmdTarget.h"
#include "platform/ui/Accelerator.h"
#include "platform/ui/Wnd.h"

class CDocument;
class CView;
struct CCreateContext;

// Id of the first view a frame makes by default.
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

// The application's main window: a top-level window that holds the views,
// routes commands and translates its accelerators. Frames are made with new
// and delete themselves when their window is destroyed.
//
// Command routing (WM_COMMAND to the frame): the active view, then its
// document, then the frame's own table, then the application; the first
// handler that takes the command ends the search.
class CFrameWnd : public CWnd, public CCmdTarget {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the frame as a popup at rect (the whole screen when empty) and
    // its client views through OnCreateClient. resourceId names the frame's
    // resources (kept in m_nIDHelp): its accelerator table is loaded first. FALSE when the window or a view could
    // not be made; the frame has then deleted itself when its window had been
    // made (*windowMade tells which).
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_VISIBLE, CWnd* parent = nullptr,
                           CCreateContext* context = nullptr, const CRect& rect = CRect(),
                           bool* windowMade = nullptr);
    // Makes the views; the default makes one view of the context's class.
    virtual BOOL OnCreateClient(CCreateContext* context);
    // Makes one view of the context's class as a child with the id.
    CView* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST, const CRect& rect = CRect());

    // OnInitialUpdate for every view of the frame, an active view when there
    // is none yet, and the frame shown when makeVisible.
    virtual void InitialUpdateFrame(CDocument* doc, BOOL makeVisible);

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* view, BOOL notify = TRUE);
    CDocument* GetActiveDocument() const;

    void SetAccelerators(CAcceleratorTable table) { m_accelerators = std::move(table); }
    // The program's accelerator tables by resource id; LoadFrame takes the
    // table of its resource id when one was registered.
    static void RegisterAcceleratorTable(UINT resourceId, CAcceleratorTable table);
    const CAcceleratorTable& GetAccelerators() const { return m_accelerators; }

    BOOL OnCmdMsg(UINT id, int code) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    UINT m_nIDHelp = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;
    void PostNcDestroy() override;

private:
    CView* m_pViewActive = nullptr;
    CAcceleratorTable m_accelerators;
    bool* m_pDeleteWatch = nullptr;     // set when the frame deletes itself during LoadFrame
};
