/*
 * Links a document's path, title and views: a new path sets the title, a new title refreshes the
 * frame captions, and both broadcasts walk a copy of the view list.
 */
#include "platform/afx/Document.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDocument, CObject)

void CDocument::SetPathName(const std::filesystem::path& path)
{
    m_pathName = path;
    SetTitle(path.filename().string());
}

void CDocument::SetTitle(const std::string& title)
{
    m_title = title;
    UpdateFrameCounts();
}

void CDocument::AddView(IDocumentView* view)
{
    if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end()) m_views.push_back(view);
}

void CDocument::RemoveView(IDocumentView* view)
{
    std::erase(m_views, view);
}

void CDocument::UpdateAllViews(IDocumentView* sender, LPARAM hint, CObject* hintObject)
{
    // OnUpdate may add or remove views, which would invalidate iterators into m_views, hence the
    // copy. The lookup then skips a view removed meanwhile, whose pointer may dangle.
    const std::vector<IDocumentView*> views = m_views;
    for (IDocumentView* view : views) {
        const bool stillRegistered = std::find(m_views.begin(), m_views.end(), view) != m_views.end();
        if (view != sender && stillRegistered) view->OnUpdate(sender, hint, hintObject);
    }
}

void CDocument::UpdateFrameCounts()
{
    const std::vector<IDocumentView*> views = m_views;
    for (IDocumentView* view : views) view->OnUpdateFrameTitle();
}
