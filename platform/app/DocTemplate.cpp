#include "platform/app/DocTemplate.h"

#include "platform/app/CreateContext.h"
#include "platform/app/Document.h"
#include "platform/app/FrameWnd.h"
#include "platform/app/View.h"
#include "platform/app/WinApp.h"

CDocTemplate::CDocTemplate(UINT resourceId, DocumentFactory doc, FrameFactory frame, ViewFactory view)
    : m_nIDResource(resourceId), m_newDocument(std::move(doc)), m_newFrame(std::move(frame)),
      m_newView(std::move(view))
{
}

CDocument* CDocTemplate::CreateNewDocument()
{
    CDocument* doc = m_newDocument ? m_newDocument() : nullptr;
    if (doc)
        doc->m_pDocTemplate = this;
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* doc)
{
    CFrameWnd* frame = m_newFrame ? m_newFrame() : nullptr;
    if (!frame)
        return nullptr;
    CCreateContext context;
    context.m_pNewViewClass = m_newView;
    context.m_pCurrentDoc = doc;
    context.m_pNewDocTemplate = this;
    context.m_pCurrentFrame = frame;
    // A frame that fails after its window was made deletes itself with the
    // window; one whose window could not be made is deleted here.
    bool windowMade = false;
    if (!frame->LoadFrame(m_nIDResource, 0, nullptr, &context, CRect(), &windowMade)) {
        if (!windowMade)
            delete frame;
        return nullptr;
    }
    return frame;
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    if (m_pOnlyDoc)
        m_pOnlyDoc->m_pDocTemplate = nullptr;
}

void CSingleDocTemplate::RemoveDocument(CDocument* doc)
{
    if (m_pOnlyDoc == doc)
        m_pOnlyDoc = nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const char*, BOOL makeVisible)
{
    if (m_pOnlyDoc)
        return nullptr;             // one document at a time
    CDocument* doc = CreateNewDocument();
    if (!doc)
        return nullptr;
    m_pOnlyDoc = doc;
    // The document lives with its views; until it has one, it is kept here.
    doc->m_bAutoDelete = FALSE;
    CFrameWnd* frame = CreateNewFrame(doc);
    doc->m_bAutoDelete = TRUE;
    if (!frame || !doc->OnNewDocument()) {
        if (frame)
            frame->DestroyWindow();     // takes the views and, with the last, the document
        if (m_pOnlyDoc == doc && doc->GetViews().empty())
            delete doc;
        return nullptr;
    }
    CWinApp* app = AfxGetApp();
    if (app && !app->m_pMainWnd) {
        app->m_pMainWnd = frame;
        SetMainWindow(frame);
    }
    frame->InitialUpdateFrame(doc, makeVisible);
    return doc;
}
