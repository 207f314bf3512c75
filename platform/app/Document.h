#pragma once

#include "platform/app/CmdTarget.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

class CView;
class CDocTemplate;

// The data of the program, shown by any number of views. A document made by
// a template deletes itself when its last view goes (m_bAutoDelete).
class CDocument : public CCmdTarget {
public:
    CDocument();
    ~CDocument() override;

    // Called by the template on a fresh document; FALSE refuses it.
    virtual BOOL OnNewDocument() { return TRUE; }
    // Called once the last view has gone, just before the document is deleted.
    virtual void OnCloseDocument() {}

    void AddView(CView* view);
    // Removes the view; the last view leaving an auto-delete document deletes it.
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return m_viewList; }
    // Every view but sender gets OnUpdate(sender, hint, hintObject).
    void UpdateAllViews(CView* sender, LPARAM hint = 0, void* hintObject = nullptr);

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const char* title) { m_strTitle = title; }
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    BOOL m_bAutoDelete = TRUE;
    CDocTemplate* m_pDocTemplate = nullptr;

private:
    std::vector<CView*> m_viewList;
    CString m_strTitle;
};
