/*
 * Keeps the link between a document and its views the same from both ends: AddView and RemoveView
 * change the list here and the view's m_pDocument together. The document's lifetime hangs on
 * RemoveView, since the last view leaving can delete it.
 */
#include "platform/app/Document.h"

#include "platform/app/DocTemplate.h"
#include "platform/app/View.h"

#include <algorithm>

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
    // Views that outlive their document must not point at it.
    for (CView* view : m_viewList)
        view->m_pDocument = nullptr;
}

void CDocument::AddView(CView* view)
{
    if (!view || std::find(m_viewList.begin(), m_viewList.end(), view) != m_viewList.end())
        return;
    // Leaving the old document first keeps the view out of two lists at once; if it was the last
    // view there, that document may delete itself.
    if (view->m_pDocument && view->m_pDocument != this)
        view->m_pDocument->RemoveView(view);
    m_viewList.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view)
{
    auto it = std::find(m_viewList.begin(), m_viewList.end(), view);
    if (it == m_viewList.end())
        return;
    m_viewList.erase(it);
    view->m_pDocument = nullptr;
    if (m_viewList.empty() && m_bAutoDelete) {
        OnCloseDocument();
        // Nothing may touch this object from here on.
        delete this;
    }
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, void* hintObject)
{
    // A copy: an update may add or remove views.
    const std::vector<CView*> views = m_viewList;
    for (CView* view : views)
        if (view != sender && std::find(m_viewList.begin(), m_viewList.end(), view) != m_viewList.end())
            view->OnUpdate(sender, hint, hintObject);
}
