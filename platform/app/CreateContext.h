#pragma once

#include <functional>

class CDocument;
class CDocTemplate;
class CFrameWnd;
class CView;

// What a frame needs to build its views: which view to make and the document
// they show.
struct CCreateContext {
    std::function<CView*()> m_pNewViewClass;    // makes a new view object (self-deleting)
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};
