#pragma once

#include "platform/base/WinTypes.h"

#include <functional>
#include <memory>

class CDocument;
class CFrameWnd;
class CView;

// Makes a document with its frame and views. The objects are made with new
// and own themselves: the frame and views delete themselves with their
// windows, the document with its last view.
class CDocTemplate {
public:
    using DocumentFactory = std::function<CDocument*()>;
    using FrameFactory = std::function<CFrameWnd*()>;
    using ViewFactory = std::function<CView*()>;

    CDocTemplate(UINT resourceId, DocumentFactory doc, FrameFactory frame, ViewFactory view);
    virtual ~CDocTemplate() = default;
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    // A new document (path null: OnNewDocument) in a new frame; null on failure,
    // with everything made so far gone again.
    virtual CDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE) = 0;
    CFrameWnd* CreateNewFrame(CDocument* doc);
    CDocument* CreateNewDocument();

    UINT GetResourceId() const { return m_nIDResource; }
    // A document of this template is going.
    virtual void RemoveDocument(CDocument* doc) = 0;

protected:
    UINT m_nIDResource;
    DocumentFactory m_newDocument;
    FrameFactory m_newFrame;
    ViewFactory m_newView;
};

// The one document of a program, in its main frame.
class CSingleDocTemplate : public CDocTemplate {
public:
    using CDocTemplate::CDocTemplate;
    ~CSingleDocTemplate() override;

    CDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE) override;
    CDocument* GetDocument() const { return m_pOnlyDoc; }

    // A template of the three classes, each made with its default constructor.
    template <class Doc, class Frame, class View>
    static std::unique_ptr<CSingleDocTemplate> Of(UINT resourceId)
    {
        return std::make_unique<CSingleDocTemplate>(
            resourceId, [] { return static_cast<CDocument*>(new Doc); },
            [] { return static_cast<CFrameWnd*>(new Frame); }, [] { return static_cast<CView*>(new View); });
    }

private:
    void RemoveDocument(CDocument* doc) override;
    CDocument* m_pOnlyDoc = nullptr;
};
