#pragma once

#include "platform/app/CmdTarget.h"
#include "platform/ui/Wnd.h"

class CDC;
class CDocument;
class CFrameWnd;
struct CCreateContext;

// A window that shows a document. Views are made with new and delete
// themselves when their window is destroyed; a view leaves its document
// then, and the document goes with its last view.
class CView : public CWnd, public CCmdTarget {
public:
    CView();
    ~CView() override;

    // Creates the view window as a child of parent and, with a context,
    // attaches it to the context's document first.
    virtual BOOL Create(const char* windowName, DWORD style, const CRect& rect, CWnd* parent, UINT id,
                        CCreateContext* context = nullptr);
    using CWnd::Create;
    // Create, and on failure the object is gone: deleted here when no window
    // was made, by itself when its window was made and refused.
    BOOL CreateOrDelete(const char* windowName, DWORD style, const CRect& rect, CWnd* parent, UINT id,
                        CCreateContext* context = nullptr);

    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const;

    // After the frame has made all views; the default calls OnUpdate(nullptr, 0, nullptr).
    virtual void OnInitialUpdate();
    // The document changed; the default invalidates the whole view.
    virtual void OnUpdate(CView* sender, LPARAM hint, void* hintObject);
    // Draws the view; called by the default OnPaint.
    virtual void OnDraw(CDC* dc);
    // Becoming (or ceasing to be) the frame's active view.
    virtual void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView);

    // The view's own table, then its document's.
    BOOL OnCmdMsg(UINT id, int code) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    void OnDestroy() override;
    int OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message) override;
    void PostNcDestroy() override;

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
    bool* m_pDeleteWatch = nullptr;     // set when the view deletes itself during CreateOrDelete
};
